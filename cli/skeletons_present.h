#pragma once

#include "files/folder.h"
#include "update/command_table.h"

#include <vector>

namespace cli {

// The rows of the command table whose skeleton is in the folder, under its
// own name or its Windows-1252 spelling, in the table's order.
std::vector<const update::CommandRow*> rows_with_skeleton_in(const files::Folder& folder);

}
