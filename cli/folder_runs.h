#pragma once

#include "cli/options.h"
#include "files/folder.h"

#include <iosfwd>
#include <string>

namespace cli {

// Opens the folder under name, resolved against from, into opened: empty,
// or the error that stopped it ("cannot change to folder ...").
std::string enter_folder(const files::Folder& from, const std::string& name, files::Folder& opened);

// The command of options, a row of the table or all, run in each folder
// given after it, resolved against start, or once in start, which lines
// name here. The current folder is never changed.
// Ends with the total line where one is due. Returns the worst exit status
// of the runs: a folder that fails does not stop the others.
int run_command_in_folders(
    const Options& options, const files::Folder& start, const std::string& here, std::ostream& out, std::ostream& err);

}
