#pragma once

#include "text/system_error.h"

#include <string>
#include <string_view>

namespace text {

// What a translator is told of why the system refused, after a message:
// " — <English> / <French>" for the causes one can act on (a missing file,
// a refused access, a full or read-only disk, a file held open elsewhere,
// ...), otherwise " — " + system_text, the system's own text for the code,
// + " (code <n>)".
std::string failure_reason(ErrorSource source, std::uint32_t code, std::string_view system_text);

// The same, with the system's own text for the error where it has one.
std::string failure_reason(const SystemError& error);

// Whether the error says the file or a folder on its way is not there.
bool is_not_found(const SystemError& error);

// Whether the error says the system refused the access itself (not a full
// or read-only disk).
bool is_permission_denied(const SystemError& error);

// A message with a reason after it on the same line; a final space of the
// message (as in "Disque dur plein? ") is dropped before the join.
std::string with_reason(std::string_view message, std::string_view reason);

}
