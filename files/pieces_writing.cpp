#include "files/pieces_writing.h"

#include "text/compiler_builtins.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace files {

namespace {

void prefetch(std::string_view piece)
{
#if defined(__GNUC__)
    for (std::size_t line = 0; line < piece.size(); line += 64)
        text::builtins::prefetch(piece.data() + line);
#else
    (void)piece;
#endif
}

}

text::Status write_pieces(FileLayer& layer, FileHandle handle, const text::Pieces& pieces, WrittenBlocks* written)
{
    const auto buffer = std::make_unique<char[]>(GATHERING_BUFFER_SIZE);
    std::size_t filled = 0;
    text::Status status;
    auto flush = [&](const char* bytes, std::size_t size) {
        status = layer.write(handle, bytes, static_cast<std::int64_t>(size));
        if (!status)
            return false;
        if (written)
            written->take({ bytes, size });
        return true;
    };
    // Pieces may lie anywhere in large texts: each is asked for from
    // memory some pieces ahead of its copy, and kept until then.
    constexpr std::size_t AHEAD = 16;
    std::string_view ahead[AHEAD];
    const auto count = pieces.count();
    auto fetch = [&](std::size_t k) {
        const auto piece = pieces.piece(k);
        prefetch(piece);
        ahead[k % AHEAD] = piece;
    };
    for (std::size_t k = 0; k < std::min(count, AHEAD); ++k)
        fetch(k);
    for (std::size_t k = 0; k < count; ++k) {
        const auto piece = ahead[k % AHEAD];
        if (k + AHEAD < count)
            fetch(k + AHEAD);
        // An empty piece may have no storage at all: nothing to copy.
        if (piece.empty())
            continue;
        if (filled > 0 && filled + piece.size() > GATHERING_BUFFER_SIZE) {
            if (!flush(buffer.get(), filled))
                return status;
            filled = 0;
        }
        // A piece that the buffer cannot hold goes out by itself, after
        // what was gathered before it.
        if (piece.size() > GATHERING_BUFFER_SIZE) {
            if (!flush(piece.data(), piece.size()))
                return status;
            continue;
        }
        std::memcpy(buffer.get() + filled, piece.data(), piece.size());
        filled += piece.size();
    }
    if (filled > 0)
        flush(buffer.get(), filled);
    return status;
}

}
