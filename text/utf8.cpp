/*
 * Decodes and checks UTF-8. next_utf8_character holds the rules: the lead byte sets the length,
 * each continuation byte adds six bits, and the finished value is checked last. is_valid_utf8
 * walks a text with it, while has_high_byte only looks for bytes beyond ASCII.
 */
#include "text/utf8.h"

#include <algorithm>

namespace text {

// at must be below bytes.size(), since the lead byte is read without a check.
std::optional<char32_t> next_utf8_character(std::string_view bytes, std::size_t& at)
{
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const auto lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t character = 0;
    char32_t smallest = 0;
    // C0 and C1 could only begin overlong ASCII, so they leave length at 0 and are refused below.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
        smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        smallest = 0x10000;
    }
    if (length == 0 || bytes.size() - at < length) {
        ++at;
        return std::nullopt;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = byte(at + k);
        if ((next & 0xC0) != 0x80) {
            // Only the lead is passed over: in E2 61 AC, the next call reads 61 as the letter a.
            ++at;
            return std::nullopt;
        }
        character = (character << 6) | (next & 0x3F);
    }
    // E0 80 AF gives 0x2F, under the 0x800 that three bytes must reach; ED A0 BD gives 0xD83D, a
    // surrogate.
    if (character < smallest || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF)) {
        ++at;
        return std::nullopt;
    }
    at += length;
    return character;
}

bool has_high_byte(std::string_view text)
{
    // Block by block in a plain loop that the compiler turns into vector
    // instructions, stopping at the first block that has one.
    constexpr std::size_t BLOCK = 4096;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t first = 0; first < text.size(); first += BLOCK) {
        const auto end = std::min(text.size(), first + BLOCK);
        unsigned char high = 0;
        for (auto k = first; k < end; ++k)
            high |= bytes[k];
        if (high & 0x80)
            return true;
    }
    return false;
}

bool is_valid_utf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // Stretches of plain ASCII are most of any such file.
        if (static_cast<unsigned char>(text[at]) < 0x80) {
            ++at;
            continue;
        }
        if (!next_utf8_character(text, at))
            return false;
    }
    return true;
}

}
