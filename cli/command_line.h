#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace cli {

// Exit statuses of the command line.
inline constexpr int EXIT_WRITTEN = 0;
inline constexpr int EXIT_ERROR_SHOWN = 1;
inline constexpr int EXIT_USAGE = 2;

// Runs the command line on its arguments (without the program's name):
// messages that the window would show in error boxes go to err, one line
// each; the summary of a successful run goes to out. Returns the exit status.
int run_command_line(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}
