#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace suggestions {

// How many bytes of each class a folded text holds. The longest common
// subsequence of two texts holds no more bytes of a class than the one that
// has fewer of them, so the sum over the classes of the lesser count bounds
// its length from above, whatever the order of the bytes: a bound that is
// never wrong, cheap enough to weigh every old wording with.
inline constexpr std::size_t BYTE_CLASSES = 32;

// The letters one each, then space, digits, punctuation, quotes and
// brackets, the other ASCII bytes, the bytes above ASCII.
constexpr std::array<std::uint8_t, 256> BYTE_CLASS = [] {
    std::array<std::uint8_t, 256> table {};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = byte < 0x80 ? 30 : 31;
    for (int byte = 'a'; byte <= 'z'; ++byte)
        table[byte] = static_cast<std::uint8_t>(byte - 'a');
    for (int byte = 'A'; byte <= 'Z'; ++byte)
        table[byte] = static_cast<std::uint8_t>(byte - 'A');
    table[' '] = 26;
    for (int byte = '0'; byte <= '9'; ++byte)
        table[byte] = 27;
    for (const char byte : std::string_view(".,;:!?"))
        table[static_cast<unsigned char>(byte)] = 28;
    for (const char byte : std::string_view("'\"()[]<>%"))
        table[static_cast<unsigned char>(byte)] = 29;
    return table;
}();

// Each count kept in a byte: 255 stands for 255 or more.
using ClassCounts = std::array<std::uint8_t, BYTE_CLASSES>;

inline ClassCounts class_counts(std::string_view folded)
{
    std::array<std::uint32_t, BYTE_CLASSES> counts {};
    for (const unsigned char byte : folded)
        ++counts[BYTE_CLASS[byte]];
    ClassCounts held {};
    for (std::size_t k = 0; k < BYTE_CLASSES; ++k)
        held[k] = static_cast<std::uint8_t>(std::min<std::uint32_t>(counts[k], 255));
    return held;
}

// The counts of the text compared with many: held to 255 like the others',
// and how much that took off, which is added back to every bound. Where the
// other's count is below 255 the lesser one is the same; where it stands for
// 255 or more, this text's own count is at most the held one and what was
// taken off.
struct QueryCounts {
    ClassCounts held {};
    std::size_t beyond_held = 0;
};

inline QueryCounts query_counts(std::string_view folded)
{
    std::array<std::uint32_t, BYTE_CLASSES> counts {};
    for (const unsigned char byte : folded)
        ++counts[BYTE_CLASS[byte]];
    QueryCounts query;
    for (std::size_t k = 0; k < BYTE_CLASSES; ++k) {
        query.held[k] = static_cast<std::uint8_t>(std::min<std::uint32_t>(counts[k], 255));
        query.beyond_held += counts[k] - query.held[k];
    }
    return query;
}

// At least the length of the longest common subsequence of the two texts.
inline std::size_t common_at_most(const QueryCounts& query, const ClassCounts& other)
{
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < BYTE_CLASSES; ++k)
        sum += std::min(query.held[k], other[k]);
    return sum + query.beyond_held;
}

}
