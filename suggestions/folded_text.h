#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace suggestions {

// The form in which wordings are compared: ASCII and Windows-1252 letters in
// lower case and without accents, the marks of keyboard shortcuts ('_', '&')
// left out, every other byte as it is. -1 stands for a byte left out.
constexpr std::array<std::int16_t, 256> FOLDED_BYTE = [] {
    std::array<std::int16_t, 256> table {};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = static_cast<std::int16_t>(byte);
    for (int byte = 'A'; byte <= 'Z'; ++byte)
        table[byte] = static_cast<std::int16_t>(byte + 32);
    // À to Þ but the multiplication sign.
    for (int byte = 0xC0; byte <= 0xDE; ++byte)
        if (byte != 0xD7)
            table[byte] = static_cast<std::int16_t>(byte + 32);
    table[0x8A] = 0x9A; // Š
    table[0x8C] = 0x9C; // Œ
    table[0x8E] = 0x9E; // Ž
    table[0x9F] = 0xFF; // Ÿ
    // Accents left out: a wording that gains or loses one means the same.
    const auto plain = [&](int first, int last, char letter) {
        for (int byte = first; byte <= last; ++byte) {
            table[byte] = letter;
            table[byte - 32] = letter;
        }
    };
    plain(0xE0, 0xE5, 'a');
    plain(0xE7, 0xE7, 'c');
    plain(0xE8, 0xEB, 'e');
    plain(0xEC, 0xEF, 'i');
    plain(0xF1, 0xF1, 'n');
    plain(0xF2, 0xF6, 'o');
    plain(0xF8, 0xF8, 'o');
    plain(0xF9, 0xFC, 'u');
    plain(0xFD, 0xFD, 'y');
    table[0xFF] = 'y';
    table[0x9F] = 'y';
    table[0x9A] = table[0x8A] = 's';
    table[0x9E] = table[0x8E] = 'z';
    table['_'] = -1;
    table['&'] = -1;
    return table;
}();

// Appends the folded form of text to into (which is cleared first).
inline void fold_into(std::string_view text, std::string& into)
{
    into.clear();
    for (unsigned char byte : text) {
        const auto folded = FOLDED_BYTE[byte];
        if (folded >= 0)
            into.push_back(static_cast<char>(folded));
    }
}

// The folded form's length, its first at_most bytes put into into (which
// is cleared first): a long wording is compared and keyed on its beginning
// only, and folding it on the way keeps no copy of the rest.
inline std::size_t fold_beginning_into(std::string_view text, std::string& into, std::size_t at_most)
{
    into.clear();
    std::size_t length = 0;
    for (unsigned char byte : text) {
        const auto folded = FOLDED_BYTE[byte];
        if (folded < 0)
            continue;
        if (length++ < at_most)
            into.push_back(static_cast<char>(folded));
    }
    return length;
}

// A hash of a folded form, from its compared beginning and its whole
// length: two wordings of the same folded form share it. Bytes are taken in
// their order whatever the machine, eight at a time, so that it is the same
// everywhere.
inline std::uint32_t folded_form_hash(std::string_view beginning, std::size_t length)
{
    std::uint64_t hash = (length + 1) * 0x9E3779B97F4A7C15u;
    const auto mix = [&](std::uint64_t word) {
        hash = (hash ^ word) * 0xBF58476D1CE4E5B9u;
        hash ^= hash >> 31;
    };
    std::size_t k = 0;
    for (; k + 8 <= beginning.size(); k += 8) {
        std::uint64_t word;
        if constexpr (std::endian::native == std::endian::little)
            std::memcpy(&word, beginning.data() + k, sizeof word);
        else {
            word = 0;
            for (std::size_t j = 0; j < 8; ++j)
                word |= std::uint64_t { static_cast<unsigned char>(beginning[k + j]) } << (8 * j);
        }
        mix(word);
    }
    if (k < beginning.size()) {
        std::uint64_t word = 0;
        for (std::size_t j = 0; k + j < beginning.size(); ++j)
            word |= std::uint64_t { static_cast<unsigned char>(beginning[k + j]) } << (8 * j);
        mix(word);
    }
    return static_cast<std::uint32_t>(hash >> 32);
}

}
