#pragma once

#include <string>
#include <vector>

namespace cli {

// The whole program once its arguments are UTF-8, for both entry points
// (main on Linux, wmain on Windows): the run on the process's standard
// streams, and an output that could not be written made an error. The exit
// status.
int run_program(const std::vector<std::string>& arguments);

// For a start by a double-click: the help text and a line that says how to
// close the console, which then stays until Enter is pressed (or its input
// ends).
int show_help_until_enter();

}
