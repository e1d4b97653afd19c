#include "cli/program.h"

#include "cli/command_line.h"
#include "cli/standard_output.h"
#include "cli/usage_error.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace cli {

int run_program(const std::vector<std::string>& arguments)
{
    std::ios::sync_with_stdio(false);
    StandardOutput standard_output;
    std::ostream out(&standard_output);
    // Standard error is written at once, as the C++ runtime's own is.
    StandardOutput standard_error(StandardStream::Descriptor::Error);
    std::ostream err(&standard_error);
    err.setf(std::ios::unitbuf);
    int status = run_command_line(arguments, out, err);
    out.flush();
    // A script reads the figures there: without them the run is no success.
    if (standard_output.failure() != 0) {
        err << PROGRAM_NAME << ": cannot write to standard output: " << std::strerror(standard_output.failure())
            << "\n";
        status = std::max(status, EXIT_ERROR_SHOWN);
    }
    return status;
}

int show_help_until_enter()
{
    const int status = run_program({ "--help" });
    {
        StandardOutput standard_output;
        std::ostream out(&standard_output);
        out << "\nPress Enter to close this window.\n";
    }
    for (int read = std::getchar(); read != EOF && read != '\n'; read = std::getchar()) {
    }
    return status;
}

}
