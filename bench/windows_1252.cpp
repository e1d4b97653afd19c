#include "bench/windows_1252.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace bench {

namespace {

// The characters of 0x80 to 0x9F that the vocabulary uses; 0xA0 to 0xFF are
// the code points of the same number.
constexpr std::array<std::pair<char32_t, unsigned char>, 9> HIGH_CONTROLS_AREA { {
    { U'€', 0x80 }, { U'…', 0x85 }, { U'Œ', 0x8C }, { U'‘', 0x91 }, { U'’', 0x92 },
    { U'“', 0x93 }, { U'”', 0x94 }, { U'–', 0x96 }, { U'œ', 0x9C },
} };

unsigned char byte_of(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<unsigned char>(character);
    for (const auto& [code_point, byte] : HIGH_CONTROLS_AREA)
        if (code_point == character)
            return byte;
    throw std::invalid_argument("no Windows-1252 byte for a character of the vocabulary");
}

}

std::string windows_1252_of(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > utf8.size())
            throw std::invalid_argument("truncated UTF-8 in the vocabulary");
        char32_t character = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k)
            character = character << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        bytes += static_cast<char>(byte_of(character));
        i += length;
    }
    return bytes;
}

}
