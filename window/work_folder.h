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

}
