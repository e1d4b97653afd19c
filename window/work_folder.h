#pragma once

#include <optional>
#include <string>

namespace ui {

// Makes path, or the folder of the file path names, the current directory,
// where the commands find and write their files. An error message if it
// cannot, and the current directory is left as it was.
std::optional<std::string> change_to_work_folder(const std::string& path);

}
