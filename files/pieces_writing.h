#pragma once

#include "files/file_layer.h"
#include "text/pieces.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace files {

// The buffer in which pieces are gathered before each write: the system's
// own gather write costs more for many short pieces than the copy does,
// and a buffer for the whole text would cost fresh memory.
inline constexpr std::size_t GATHERING_BUFFER_SIZE = 256 * 1024;

// Takes the blocks that a writing gave to the system, in order, each once
// the system has taken it whole.
class WrittenBlocks {
public:
    virtual ~WrittenBlocks() = default;
    virtual void take(std::string_view block) = 0;
};

// Writes the pieces one after the other into the open file through the
// layer's write, as one write of their concatenation would. It stops at
// the first write that fails, with its cause. Each block written also goes
// to written, when there is one.
text::Status write_pieces(FileLayer& layer, FileHandle handle, const text::Pieces& pieces, WrittenBlocks* written = nullptr);

}
