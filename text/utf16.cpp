/*
 * Converts names between UTF-8 and UTF-16. Towards UTF-16, next_utf8_character does the decoding
 * and its first refusal discards the whole result. Towards UTF-8 there is no refusal: each unit or
 * surrogate pair yields bytes, even a lone surrogate, whose bytes the other direction then
 * rejects.
 */
#include "text/utf16.h"

#include "text/utf8.h"

#include <cstdint>

namespace text {

namespace {

bool is_lead_surrogate(std::uint32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool is_trail_surrogate(std::uint32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Surrogate codes are not refused: they take the three-byte branch, which utf8_from_utf16 needs
// for a lone one.
void append_utf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}

std::optional<std::u16string> utf16_from_utf8(std::string_view utf8)
{
    std::u16string result;
    // Enough for any name: a sequence never gives more units than it has bytes.
    result.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const auto code = next_utf8_character(utf8, at);
        if (!code)
            return std::nullopt;
        append_utf16(result, *code);
    }
    return result;
}

void append_utf16(std::u16string& out, char32_t character)
{
    if (character >= 0x10000) {
        // For U+1F600 the offset is 0xF600: its upper bits, 0x3D, give 0xD83D, and its low ten,
        // 0x200, give 0xDE00.
        out += static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
        out += static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
    } else {
        out += static_cast<char16_t>(character);
    }
}

std::string utf8_from_utf16(std::u16string_view utf16)
{
    std::string result;
    result.reserve(utf16.size());
    for (std::size_t k = 0; k < utf16.size(); ++k) {
        const std::uint32_t unit = utf16[k];
        // The bound comes before the read of the next unit, so a lead at the very end counts as
        // lone.
        if (is_lead_surrogate(unit) && k + 1 < utf16.size() && is_trail_surrogate(utf16[k + 1])) {
            append_utf8(result, 0x10000 + ((unit - 0xD800) << 10) + (utf16[k + 1] - 0xDC00u));
            ++k;
        } else {
            append_utf8(result, unit);
        }
    }
    return result;
}

}
