#pragma once

#include <string>
#include <vector>

namespace cli {

// The whole program once its arguments are UTF-8, for both entry points
// (main on Linux, wmain on Windows): the run on the process's standard
// streams, and an output that could not be written made an error. The exit
// status.
int run_program(const std::vector<std::string>& arguments);

}
