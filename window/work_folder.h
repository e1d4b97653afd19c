#pragma once

#include "files/folder.h"

#include <optional>
#include <string>

namespace ui {

// Opens path, or the folder of the file path names, as the folder where the
// window's commands find and write their files: into opened, left as it
// was for a file named without a folder (it is in the current one). An
// error message if it cannot, and opened is left as it was. The current
// folder is never changed.
std::optional<std::string> open_work_folder(const std::string& path, files::Folder& opened);

// The work folder as its name leads now, for a click: a folder removed
// and made again under its name (put back from a copy, unpacked again) is
// the one the translator sees there and the status line names. The folder
// held when the name leads to no folder any more (it was renamed), or when
// it is the current folder.
files::Folder work_folder_now(const files::Folder& held);

}
