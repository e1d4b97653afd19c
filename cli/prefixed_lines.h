#pragma once

#include <string>
#include <string_view>

namespace cli {

// Each line of lines, which ends with a line feed, with prefix put before
// it: the folder and the command a line of a many-folder call comes from.
std::string prefixed_lines(std::string_view prefix, std::string_view lines);

}
