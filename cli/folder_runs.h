#pragma once

#include "cli/options.h"

#include <iosfwd>
#include <string>

namespace cli {

// Changes the current folder to folder: empty, or the error that stopped
// it ("cannot change to folder ...").
std::string enter_folder(const std::string& folder);

// The command of options, a row of the table or all, run in each folder
// given after it, or once in the current folder, which lines name here.
// Ends with the total line where one is due. Returns the worst exit status
// of the runs: a folder that fails does not stop the others.
int run_command_in_folders(const Options& options, const std::string& here, std::ostream& out, std::ostream& err);

}
