#pragma once

#include "files/folder.h"

#include <optional>
#include <string>
#include <string_view>

namespace files {

// Whether two file names differ only in the slips of one who typed or
// saved them: letter case, c for ç (Ç), and so the extension's case too.
// Equal names are not near: they are the same.
bool near_names(std::string_view a, std::string_view b);

// The name of a file beside name, in its folder, that is near it, when
// name itself is not there: the file the user meant. None when the folder
// cannot be listed or holds no such file.
std::optional<std::string> near_name_beside(const Folder& in, const std::string& name);

// " — a file named <that> is in the folder: rename it to <name> / ...",
// after the reason of a file not found, or the empty text.
std::string near_name_hint(const Folder& in, const std::string& name);

}
