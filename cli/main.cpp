#include "cli/command_line.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"

#include <algorithm>
#include <cstring>
#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    cli::StandardOutput standard_output;
    std::ostream out(&standard_output);
    int status = cli::run_command_line(arguments, out, std::cerr);
    out.flush();
    // A script reads the figures there: without them the run is no success.
    if (standard_output.failure() != 0) {
        std::cerr << cli::PROGRAM_NAME << ": cannot write to standard output: "
                  << std::strerror(standard_output.failure()) << "\n";
        status = std::max(status, cli::EXIT_ERROR_SHOWN);
    }
    return status;
}
