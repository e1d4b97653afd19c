#pragma once

#include <string>
#include <string_view>

namespace cli {

inline constexpr std::string_view PROGRAM_NAME = "quorila-vantor-update";

// The line after every usage error, in the words GNU programs use, so that
// the error itself stays one line and the usage is one command away.
inline constexpr std::string_view TRY_HELP_LINE = "Try 'quorila-vantor-update --help' for more information.";

// "quorila-vantor-update: " + message, then the line above; each line ends
// with a line feed.
std::string usage_error_text(std::string_view message);

}
