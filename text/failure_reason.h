#pragma once

#include <string>
#include <string_view>

namespace text {

// Which system gave an error code: POSIX error numbers and Windows error
// codes overlap, so a code alone says nothing.
enum class ErrorSystem { Posix, Windows };

// What a translator is told of why the system refused, after a message:
// " — <English> / <French>" for the causes one can act on (a missing file,
// a refused access, a full or read-only disk, a file held open elsewhere,
// ...), otherwise " — " + the system's own text for the code + " (code <n>)".
std::string failure_reason(ErrorSystem system, int code, std::string_view system_text);

// A message with a reason after it on the same line; a final space of the
// message (as in "Disque dur plein? ") is dropped before the join.
std::string with_reason(std::string_view message, std::string_view reason);

}
