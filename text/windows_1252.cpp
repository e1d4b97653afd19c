#include "text/windows_1252.h"

#include <array>
#include <cstddef>

namespace text {

namespace {

// The characters that Windows-1252 puts at bytes 0x80 to 0x9F, in order; 0
// where that code page has none.
constexpr std::array<char32_t, 32> BYTES_80_TO_9F { {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
} };

}

std::optional<char> windows_1252_byte(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (std::size_t k = 0; k < BYTES_80_TO_9F.size(); ++k)
        if (BYTES_80_TO_9F[k] == character)
            return static_cast<char>(0x80 + k);
    return std::nullopt;
}

}
