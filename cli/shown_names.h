#pragma once

#include <string>
#include <string_view>

namespace cli {

// The text as a line of the command line shows it: each control character
// (a byte below 32, or 127), which a name may hold and which would split
// the line or move the terminal's cursor, written as \n, \r, \t or \xHH.
std::string shown_in_a_line(std::string_view text);

}
