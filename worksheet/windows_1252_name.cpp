/*
 * Turns a UTF-8 name into single bytes, one for each character or stray byte, so the result never
 * outgrows the room reserved.
 */
#include "worksheet/windows_1252_name.h"

#include "text/utf8.h"
#include "text/windows_1252.h"

namespace worksheet {

std::string windows_1252_name(std::string_view name)
{
    std::string result;
    result.reserve(name.size());
    for (std::size_t at = 0; at < name.size();) {
        // Decoding moves at, so start remembers which byte to keep.
        const auto start = at;
        const auto character = text::next_utf8_character(name, at);
        if (!character)
            result += name[start];
        else if (*character == '\r' || *character == '\n')
            result += '?';
        else
            result += text::windows_1252_byte(*character).value_or('?');
    }
    return result;
}

}
