#include "cli/program.h"

#include "cli/command_line.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"

#include <algorithm>
#include <cstring>
#include <iostream>

namespace cli {

int run_program(const std::vector<std::string>& arguments)
{
    std::ios::sync_with_stdio(false);
    StandardOutput standard_output;
    std::ostream out(&standard_output);
    int status = run_command_line(arguments, out, std::cerr);
    out.flush();
    // A script reads the figures there: without them the run is no success.
    if (standard_output.failure() != 0) {
        std::cerr << PROGRAM_NAME << ": cannot write to standard output: " << std::strerror(standard_output.failure())
                  << "\n";
        status = std::max(status, EXIT_ERROR_SHOWN);
    }
    return status;
}

}
