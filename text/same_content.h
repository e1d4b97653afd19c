#pragma once

#include "text/file_layer.h"
#include "text/pieces.h"

namespace text {

// Whether the file of that name holds exactly the pieces, read block by
// block so that a large file takes no memory of its size. A file that
// cannot be opened or read counts as different.
bool holds_exactly(FileLayer& layer, const std::string& name, const Pieces& pieces);

}
