#include "text/line_split.h"

#include "text/line_split_block.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace text {

namespace {

constexpr std::size_t BLOCK = line_split_block::SIZE;
// The text is taken in pieces of this many bytes, whose line ends fit in a
// small array on the stack.
constexpr std::size_t PIECE = 16 * BLOCK;
// Line ends written for each block before asking whether it holds more.
constexpr int ENDS_AHEAD = 2;

// Appends at ends the offsets base + k of the carriage returns flagged in
// mask, in order; returns past the last. A block of lines of a hundred
// bytes or so holds none, one or two line ends with no pattern that a
// branch could guess, so the first two are written without one: each is
// counted only if its bit was there. The top bit makes the count of
// trailing zeros defined, and free of a branch, when none is left.
std::uint32_t* append_ends(std::uint64_t mask, std::uint32_t base, std::uint32_t* ends)
{
    constexpr auto top_bit = std::uint64_t { 1 } << 63;
    for (int k = 0; k < ENDS_AHEAD; ++k) {
        *ends = base + static_cast<std::uint32_t>(std::countr_zero(mask | top_bit));
        ends += mask != 0;
        mask &= mask - 1;
    }
    for (; mask != 0; mask &= mask - 1)
        *ends++ = base + static_cast<std::uint32_t>(std::countr_zero(mask));
    return ends;
}

// Appends the line ends of piece_length bytes at piece, their offsets from
// piece; returns past the last.
std::uint32_t* append_piece_ends(const char* piece, std::size_t piece_length, std::uint32_t* ends)
{
    std::size_t offset = 0;
    for (; piece_length - offset >= BLOCK; offset += BLOCK)
        ends = append_ends(line_split_block::carriage_returns(piece + offset), static_cast<std::uint32_t>(offset), ends);
    if (offset < piece_length) {
        // The last bytes in a block of their own, filled out with bytes
        // that are not carriage returns.
        char last[BLOCK] = {};
        std::memcpy(last, piece + offset, piece_length - offset);
        ends = append_ends(line_split_block::carriage_returns(last), static_cast<std::uint32_t>(offset), ends);
    }
    return ends;
}

}

void DECOUPAGE_LIGNES(std::string_view text, LineTable& lines, int& count)
{
    const char* const bytes = text.data();
    const std::size_t length = text.size();
    // A line ends at each carriage return, and one more may follow the
    // last: never more lines than bytes plus one.
    lines.reserve(length >= static_cast<std::size_t>(MAX_LIGNES) ? MAX_LIGNES : static_cast<int>(length) + 1);
    lines.view(text);
    int stored = 0;
    std::size_t start = 0;

    // A search per line spends more on starting and on guessing where it
    // stops than on looking: the carriage returns of a piece are found a
    // block of bytes at a time, then its lines stored in one plain loop.
    std::uint32_t ends[PIECE + ENDS_AHEAD];
    for (std::size_t piece = 0; piece < length; piece += PIECE) {
        const auto* const last_end = append_piece_ends(bytes + piece, std::min(PIECE, length - piece), ends);
        for (const auto* end_in_piece = ends; end_in_piece != last_end; ++end_in_piece) {
            const auto end = piece + *end_in_piece;
            lines.store(++stored, { bytes + start, end - start });
            start = end + 1;
            if (start < length && bytes[start] == '\n')
                ++start;
        }
    }
    // After the last carriage return, the line runs to the end; a final
    // carriage return adds none.
    if (length != 0 && bytes[length - 1] != '\r')
        lines.store(++stored, { bytes + start, length - start });
    count = stored;
}

}
