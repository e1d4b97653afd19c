#include "suggestions/common_subsequence.h"

#include "suggestions/folded_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace suggestions {

namespace {

// The bytes that fold into each folded byte, so that a pattern gives each
// of those the row of what it folds into.
struct Unfolded {
    std::array<std::array<unsigned char, 16>, 256> bytes {};
    std::array<std::uint8_t, 256> count {};
};

constexpr Unfolded UNFOLDED = [] {
    Unfolded table {};
    for (int byte = 0; byte < 256; ++byte)
        if (const auto folded = FOLDED_BYTE[byte]; folded >= 0) {
            const auto f = static_cast<std::size_t>(folded);
            table.bytes[f][table.count[f]++] = static_cast<unsigned char>(byte);
        }
    return table;
}();

// The row of a byte that folding leaves out.
constexpr std::uint16_t LEFT_OUT = 0xFFFF;

constexpr std::array<std::uint16_t, 256> ROWS_BEFORE_ANY_TEXT = [] {
    std::array<std::uint16_t, 256> rows {};
    for (int byte = 0; byte < 256; ++byte)
        rows[byte] = FOLDED_BYTE[byte] < 0 ? LEFT_OUT : 0;
    return rows;
}();

}

SubsequencePattern::SubsequencePattern()
    : m_unfolded_row(ROWS_BEFORE_ANY_TEXT)
{
}

SubsequencePattern::SubsequencePattern(std::string_view text)
    : SubsequencePattern()
{
    assign(text);
}

void SubsequencePattern::assign(std::string_view text)
{
    for (const auto byte : m_bytes) {
        m_row[byte] = 0;
        for (std::size_t k = 0; k < UNFOLDED.count[byte]; ++k)
            m_unfolded_row[UNFOLDED.bytes[byte][k]] = 0;
    }
    m_bytes.clear();
    m_size = std::min(text.size(), COMPARED_LENGTH);
    m_words = (m_size + 63) / 64;
    for (const unsigned char byte : text.substr(0, m_size))
        if (m_row[byte] == 0) {
            m_bytes.push_back(byte);
            m_row[byte] = static_cast<std::uint16_t>(m_bytes.size());
            for (std::size_t k = 0; k < UNFOLDED.count[byte]; ++k)
                m_unfolded_row[UNFOLDED.bytes[byte][k]] = m_row[byte];
        }
    m_matches.assign((m_bytes.size() + 1) * m_words, 0);
    for (std::size_t j = 0; j < m_size; ++j)
        m_matches[m_row[static_cast<unsigned char>(text[j])] * m_words + j / 64] |= std::uint64_t { 1 } << (j % 64);
}

// The bits of V left at zero mark the pattern bytes matched so far; each
// byte of the other text moves the lowest unmatched candidate of every run
// up by one addition (Hyyro's formulation), the carry going from word to
// word. WORDS is the pattern's count of words when it is known at compile
// time, so that the words' loop unrolls, 0 otherwise. rows_of(step) calls
// step with the row of each byte of the other text, at most COMPARED_LENGTH
// of them, until step says to stop.
//
// The zeros among the first j bits are the common length of the pattern's
// first j bytes and the other's bytes taken so far. With left bytes of the
// other still to come, the whole common length is at most the zeros among
// the first size - left bits plus left: the pattern's bytes past those can
// only be matched by the bytes to come, the others only once each. Once
// that is below stop.at_least, the rest is not worth taking.
template <std::size_t WORDS, typename RowsOf>
std::size_t SubsequencePattern::common_with(RowsOf&& rows_of, const EarlyStop& stop) const
{
    const std::size_t words = WORDS != 0 ? WORDS : m_words;
    // At most COMPARED_LENGTH bits: no allocation for each comparison.
    std::array<std::uint64_t, WORDS != 0 ? WORDS : (COMPARED_LENGTH + 63) / 64> v;
    v.fill(~std::uint64_t { 0 });
    const auto zeros_among_first = [&](std::size_t bits) {
        std::size_t zeros = 0;
        for (std::size_t k = 0; k < words && 64 * k < bits; ++k) {
            std::uint64_t here = ~v[k];
            if (bits - 64 * k < 64)
                here &= (std::uint64_t { 1 } << (bits - 64 * k)) - 1;
            zeros += static_cast<std::size_t>(std::popcount(here));
        }
        return zeros;
    };
    const std::uint64_t* const matches_of = m_matches.data();
    const std::size_t other_compared = std::min(stop.other_length, COMPARED_LENGTH);
    std::size_t taken = 0;
    std::size_t stopped_at = SIZE_MAX;
    rows_of([&](std::size_t row) {
        const std::uint64_t* matches = matches_of + row * words;
        if constexpr (WORDS == 1) {
            const std::uint64_t u = v[0] & matches[0];
            v[0] = (v[0] + u) | (v[0] - u);
        } else {
            std::uint64_t carry = 0;
            for (std::size_t k = 0; k < words; ++k) {
                const std::uint64_t u = v[k] & matches[k];
                const std::uint64_t partial = v[k] + u;
                const std::uint64_t sum = partial + carry;
                carry = (partial < u) | (sum < partial);
                v[k] = sum | (v[k] & ~matches[k]);
            }
        }
        if (++taken % EarlyStop::WEIGHED_EVERY != 0 || stop.at_least == 0)
            return true;
        const std::size_t left = other_compared > taken ? other_compared - taken : 0;
        if (left >= m_size)
            return true;
        const std::size_t most = zeros_among_first(m_size - left) + left;
        if (most >= stop.at_least)
            return true;
        stopped_at = most;
        return false;
    });
    if (stop.taken)
        *stop.taken = taken;
    return stopped_at != SIZE_MAX ? stopped_at : zeros_among_first(m_size);
}

template <typename RowsOf>
std::size_t SubsequencePattern::common_in_words(RowsOf&& rows_of, const EarlyStop& stop) const
{
    switch (m_words) {
    case 0:
        if (stop.taken)
            *stop.taken = 0;
        return 0;
    case 1: return common_with<1>(rows_of, stop);
    case 2: return common_with<2>(rows_of, stop);
    case 3: return common_with<3>(rows_of, stop);
    case 4: return common_with<4>(rows_of, stop);
    default: return common_with<0>(rows_of, stop);
    }
}

std::size_t SubsequencePattern::common_length(std::string_view other) const
{
    return common_in_words(
        [&](auto&& step) {
            for (unsigned char byte : other.substr(0, COMPARED_LENGTH))
                if (!step(m_row[byte]))
                    return;
        },
        EarlyStop {});
}

std::size_t SubsequencePattern::common_length_folding(std::string_view other, const EarlyStop& stop) const
{
    return common_in_words(
        [&](auto&& step) {
            // Only a text longer than the compared length may have more
            // bytes to take than that.
            const bool may_have_more = other.size() > COMPARED_LENGTH;
            std::size_t taken = 0;
            for (unsigned char byte : other) {
                const auto row = m_unfolded_row[byte];
                if (row == LEFT_OUT)
                    continue;
                if (may_have_more && taken++ == COMPARED_LENGTH)
                    return;
                if (!step(row))
                    return;
            }
        },
        stop);
}

}
