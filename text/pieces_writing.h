#pragma once

#include "text/file_layer.h"
#include "text/pieces.h"

#include <cstddef>
#include <cstdint>

namespace text {

// The buffer in which pieces are gathered before each write: the system's
// own gather write costs more for many short pieces than the copy does,
// and a buffer for the whole text would cost fresh memory.
inline constexpr std::size_t GATHERING_BUFFER_SIZE = 256 * 1024;

// Writes the pieces one after the other into the open file through the
// layer's write, as one write of their concatenation would: the count
// actually written. It stops at the first write that falls short.
std::int64_t write_pieces(FileLayer& layer, FileHandle handle, const Pieces& pieces);

}
