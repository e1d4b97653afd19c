#pragma once

#include "suggestions/folded_text.h"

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

// The class of each byte before folding (see folded_text.h), NOT_FOLDED
// for the bytes that folding leaves out: the old wordings are counted as
// they are read, with no folded copy made.
inline constexpr std::uint8_t NOT_FOLDED = 0xFF;
constexpr std::array<std::uint8_t, 256> UNFOLDED_BYTE_CLASS = [] {
    std::array<std::uint8_t, 256> table {};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = FOLDED_BYTE[byte] < 0 ? NOT_FOLDED : BYTE_CLASS[static_cast<std::size_t>(FOLDED_BYTE[byte])];
    return table;
}();

// Each count kept in four bits, two classes a byte: HELD stands for HELD
// or more. Small, as the index keeps one for every old wording.
inline constexpr std::uint32_t HELD = 15;
using ClassCounts = std::array<std::uint8_t, BYTE_CLASSES / 2>;

inline std::array<std::uint32_t, BYTE_CLASSES> counts_of_classes(std::string_view folded)
{
    std::array<std::uint32_t, BYTE_CLASSES> counts {};
    for (const unsigned char byte : folded)
        ++counts[BYTE_CLASS[byte]];
    return counts;
}

inline ClassCounts held_counts(const std::array<std::uint32_t, BYTE_CLASSES>& counts)
{
    ClassCounts held {};
    for (std::size_t k = 0; k < BYTE_CLASSES; ++k)
        held[k / 2] |= static_cast<std::uint8_t>(std::min(counts[k], HELD) << (k % 2 * 4));
    return held;
}

inline ClassCounts class_counts(std::string_view folded)
{
    return held_counts(counts_of_classes(folded));
}

// The counts of the text compared with many: held to HELD like the
// others', the even classes apart from the odd ones, and how much that took
// off, which is added back to every bound. Where the other's count is below
// HELD the lesser one is the same; where it stands for HELD or more, this
// text's own count is at most the held one and what was taken off.
struct QueryCounts {
    std::array<std::uint8_t, BYTE_CLASSES / 2> even {}, odd {};
    std::size_t beyond_held = 0;
};

inline QueryCounts query_counts(std::string_view folded)
{
    const auto counts = counts_of_classes(folded);
    QueryCounts query;
    for (std::size_t k = 0; k < BYTE_CLASSES; ++k) {
        const auto held = std::min(counts[k], HELD);
        (k % 2 == 0 ? query.even : query.odd)[k / 2] = static_cast<std::uint8_t>(held);
        query.beyond_held += counts[k] - held;
    }
    return query;
}

// At least the length of the longest common subsequence of the two texts.
inline std::size_t common_at_most(const QueryCounts& query, const ClassCounts& other)
{
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < BYTE_CLASSES / 2; ++k)
        sum += std::min<std::uint32_t>(query.even[k], other[k] & 0x0F) + std::min<std::uint32_t>(query.odd[k], other[k] >> 4);
    return sum + query.beyond_held;
}

}
