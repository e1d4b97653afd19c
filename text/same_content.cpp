/*
 * Compares a file with a text in pieces, block by block: sizes first where the layer gives one,
 * then bytes, through a cursor that carries its place in the pieces from one block to the next.
 */
#include "text/same_content.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

namespace text {

namespace {

// The bytes of the pieces, taken from the front as far as they match.
class PiecesCursor {
public:
    explicit PiecesCursor(const Pieces& pieces)
        : m_pieces(pieces)
    {
    }

    // Whether the next size bytes are these; they are taken either way.
    bool takes(const char* bytes, std::size_t size)
    {
        while (size > 0) {
            if (!next_bytes())
                return false;
            // Blocks and pieces end at different places: for 10 bytes with 4 left in the piece, 4
            // are compared, then 6 from what follows.
            const auto part = std::min(size, m_rest.size());
            if (std::memcmp(bytes, m_rest.data(), part) != 0)
                return false;
            m_rest.remove_prefix(part);
            bytes += part;
            size -= part;
        }
        return true;
    }

    bool at_end() { return !next_bytes(); }

private:
    bool next_bytes()
    {
        // A loop, since an empty piece would otherwise pass for the end.
        while (m_rest.empty() && m_next < m_pieces.count())
            m_rest = m_pieces.piece(m_next++);
        return !m_rest.empty();
    }

    const Pieces& m_pieces;
    std::size_t m_next = 0;
    std::string_view m_rest;
};

bool same_bytes(FileLayer& layer, FileHandle handle, const Pieces& pieces)
{
    if (const auto size = layer.size_hint(handle); size && *size != static_cast<std::int64_t>(pieces.total_size()))
        return false;
    constexpr std::int64_t BLOCK = 64 * 1024;
    const auto block = std::make_unique<char[]>(BLOCK);
    PiecesCursor cursor(pieces);
    for (;;) {
        const auto count = layer.read(handle, block.get(), BLOCK);
        if (count < 0 || !cursor.takes(block.get(), static_cast<std::size_t>(count)))
            return false;
        // A short block ends the file, so the pieces must end too; a file of exactly 64 KiB takes
        // a second read, of 0 bytes.
        if (count < BLOCK)
            return cursor.at_end();
    }
}

}

bool holds_exactly(FileLayer& layer, const std::string& name, const Pieces& pieces)
{
    const auto handle = layer.open_for_reading(name);
    if (!handle)
        return false;
    const bool same = same_bytes(layer, *handle, pieces);
    // Closes first, so the handle is given back even when the bytes differ.
    return layer.close(*handle) == 0 && same;
}

}
