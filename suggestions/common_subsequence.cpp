#include "suggestions/common_subsequence.h"

#include "suggestions/folded_text.h"

#include <algorithm>
#include <array>
#include <bit>

namespace suggestions {

void SubsequencePattern::assign(std::string_view text)
{
    for (const auto byte : m_bytes)
        m_row[byte] = 0;
    m_bytes.clear();
    m_size = std::min(text.size(), COMPARED_LENGTH);
    m_words = (m_size + 63) / 64;
    for (const unsigned char byte : text.substr(0, m_size))
        if (m_row[byte] == 0) {
            m_bytes.push_back(byte);
            m_row[byte] = static_cast<std::uint16_t>(m_bytes.size());
        }
    m_matches.assign((m_bytes.size() + 1) * m_words, 0);
    for (std::size_t j = 0; j < m_size; ++j)
        m_matches[m_row[static_cast<unsigned char>(text[j])] * m_words + j / 64] |= std::uint64_t { 1 } << (j % 64);
}

// The bits of V left at zero mark the pattern bytes matched so far; each
// byte of the other text moves the lowest unmatched candidate of every run
// up by one addition (Hyyro's formulation). for_each_byte(step) calls step
// with each byte of the other text, at most COMPARED_LENGTH of them.
template <typename ForEachByte>
std::size_t SubsequencePattern::common_with(ForEachByte&& for_each_byte) const
{
    if (m_size == 0)
        return 0;
    if (m_words == 1) {
        std::uint64_t v = ~std::uint64_t { 0 };
        for_each_byte([&](unsigned char byte) {
            const std::uint64_t u = v & m_matches[m_row[byte]];
            v = (v + u) | (v - u);
        });
        const std::uint64_t used = m_size == 64 ? ~std::uint64_t { 0 } : (std::uint64_t { 1 } << m_size) - 1;
        return static_cast<std::size_t>(std::popcount(~v & used));
    }
    // At most COMPARED_LENGTH bits: no allocation for each comparison.
    std::array<std::uint64_t, (COMPARED_LENGTH + 63) / 64> v;
    v.fill(~std::uint64_t { 0 });
    for_each_byte([&](unsigned char byte) {
        const std::uint64_t* matches = &m_matches[m_row[byte] * m_words];
        std::uint64_t carry = 0;
        for (std::size_t k = 0; k < m_words; ++k) {
            const std::uint64_t u = v[k] & matches[k];
            const std::uint64_t partial = v[k] + u;
            const std::uint64_t sum = partial + carry;
            carry = (partial < u) | (sum < partial);
            v[k] = sum | (v[k] & ~matches[k]);
        }
    });
    std::size_t common = 0;
    for (std::size_t k = 0; k < m_words; ++k) {
        std::uint64_t zeros = ~v[k];
        const std::size_t bits_here = std::min<std::size_t>(64, m_size - 64 * k);
        if (bits_here < 64)
            zeros &= (std::uint64_t { 1 } << bits_here) - 1;
        common += static_cast<std::size_t>(std::popcount(zeros));
    }
    return common;
}

std::size_t SubsequencePattern::common_length(std::string_view other) const
{
    return common_with([&](auto&& step) {
        for (unsigned char byte : other.substr(0, COMPARED_LENGTH))
            step(byte);
    });
}

std::size_t SubsequencePattern::common_length_folding(std::string_view other) const
{
    return common_with([&](auto&& step) {
        std::size_t taken = 0;
        for (unsigned char byte : other) {
            const auto folded = FOLDED_BYTE[byte];
            if (folded < 0)
                continue;
            if (taken++ == COMPARED_LENGTH)
                return;
            step(static_cast<unsigned char>(folded));
        }
    });
}

}
