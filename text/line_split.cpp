#include "text/line_split.h"

#include "text/line_split_block.h"

#include <bit>
#include <cstring>

namespace text {

namespace {

// Stores the lines that end at the carriage returns flagged in mask, bit k
// for the byte at offset + k of text; start is where the next line begins.
inline void store_lines_ended(std::string_view text, std::size_t offset, std::uint64_t mask,
    std::size_t& start, LineTable& lines, int& stored)
{
    const char* const bytes = text.data();
    while (mask != 0) {
        const auto end = offset + static_cast<std::size_t>(std::countr_zero(mask));
        mask &= mask - 1;
        lines.store(++stored, { bytes + start, end - start });
        start = end + 1;
        if (start < text.size() && bytes[start] == '\n')
            ++start;
    }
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

    // Lines of a hundred bytes or so: a search per line spends more on
    // starting than on looking, so the carriage returns are found a block
    // at a time, then the lines stored from the block's bits in order.
    constexpr auto block = line_split_block::SIZE;
    std::size_t offset = 0;
    for (; length - offset >= block; offset += block)
        store_lines_ended(text, offset, line_split_block::carriage_returns(bytes + offset), start, lines, stored);
    if (offset < length) {
        // The last bytes in a block of their own, filled out with bytes
        // that are not carriage returns.
        char last[block] = {};
        std::memcpy(last, bytes + offset, length - offset);
        store_lines_ended(text, offset, line_split_block::carriage_returns(last), start, lines, stored);
    }
    // After the last carriage return, the line runs to the end; a final
    // carriage return adds none.
    if (length != 0 && bytes[length - 1] != '\r')
        lines.store(++stored, { bytes + start, length - start });
    count = stored;
}

}
