#pragma once

#include "text/line_table.h"

#include <cstring>
#include <string_view>

namespace text {

// The line split in its plainest form, one search for a carriage return
// per line: the reference that the tests and the fuzz target hold
// DECOUPAGE_LIGNES to, slot for slot, throw for throw.
inline void split_lines_one_by_one(std::string_view text, LineTable& lines, int& count)
{
    const char* const bytes = text.data();
    const std::size_t length = text.size();
    lines.reserve(length >= static_cast<std::size_t>(MAX_LIGNES) ? MAX_LIGNES : static_cast<int>(length) + 1);
    lines.view(text);
    int stored = 0;
    std::size_t start = 0;
    std::size_t position = 0;

    while (position < length) {
        const auto* found = static_cast<const char*>(
            std::memchr(bytes + position, '\r', length - position));
        if (!found) {
            // The last byte is not a carriage return: the line runs to the end.
            lines.store(++stored, text.substr(start, length - start));
            break;
        }
        const auto end = static_cast<std::size_t>(found - bytes);
        lines.store(++stored, text.substr(start, end - start));
        position = end + 1;
        if (position < length)
            start = bytes[position] == '\n' ? position + 1 : position;
    }
    count = stored;
}

}
