#include "bench/windows_1252.h"

#include "text/utf8.h"
#include "text/windows_1252.h"

#include <stdexcept>

namespace bench {

std::string windows_1252_of(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto character = text::next_utf8_character(utf8, at);
        if (!character)
            throw std::invalid_argument("no UTF-8 character in the vocabulary");
        const auto byte = text::windows_1252_byte(*character);
        if (!byte)
            throw std::invalid_argument("no Windows-1252 byte for a character of the vocabulary");
        bytes += *byte;
    }
    return bytes;
}

}
