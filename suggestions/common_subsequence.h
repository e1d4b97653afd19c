#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace suggestions {

// Only this many leading bytes of each folded wording take part in the
// exact comparison, which costs their product over 64: two wordings longer
// than that are compared on their beginnings (see similarity.cpp).
inline constexpr std::size_t COMPARED_LENGTH = 1024;

// When a comparison may stop early: once it is certain that the length
// stays below at_least (0: never), it stops and gives a length below
// at_least; other_length is the length of the other text's folded form.
// taken, when given, receives how many bytes of it were taken.
struct EarlyStop {
    static constexpr std::size_t WEIGHED_EVERY = 16; // bytes taken between two weighings
    std::size_t at_least = 0;
    std::size_t other_length = 0;
    std::size_t* taken = nullptr;
};

// One text prepared for the length of its longest common subsequence with
// many others: the bit-parallel method, one bit per byte of the text, 64 at
// a time, so that each byte of the other text costs a few word operations.
class SubsequencePattern {
public:
    SubsequencePattern();
    explicit SubsequencePattern(std::string_view text);

    // Prepares text instead, in the room of the text before.
    void assign(std::string_view text);

    std::size_t size() const { return m_size; }

    // Length of the longest common subsequence of the pattern's text and
    // other (both taken up to COMPARED_LENGTH bytes).
    std::size_t common_length(std::string_view other) const;

    // The same with the folded form of other (see folded_text.h), folded on
    // the way.
    std::size_t common_length_folding(std::string_view other, const EarlyStop& stop = {}) const;

private:
    template <std::size_t WORDS, typename RowsOf>
    std::size_t common_with(RowsOf&& rows_of, const EarlyStop& stop) const;
    template <typename RowsOf>
    std::size_t common_in_words(RowsOf&& rows_of, const EarlyStop& stop) const;

    std::size_t m_size = 0;
    std::size_t m_words = 0;
    // m_matches[m_row[byte] * m_words + k]: bit j set where the text's
    // byte 64 * k + j is byte. A row for each byte the text holds only, row
    // 0 all zeros for the others: a few rows to clear for each text.
    std::vector<std::uint64_t> m_matches;
    std::array<std::uint16_t, 256> m_row {};
    // The same for each byte before folding, the marks that folding leaves
    // out told apart: the other text is folded on the way.
    std::array<std::uint16_t, 256> m_unfolded_row;
    std::vector<unsigned char> m_bytes; // each byte of the text once, in the order of their rows
};

}
