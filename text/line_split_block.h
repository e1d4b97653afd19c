#pragma once

#include "text/compiler_builtins.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
#define TEXT_LINE_SPLIT_SSE2 1
#endif

// Where the carriage returns lie in a block of 64 bytes, as one bit each:
// the line split looks at a block at once and then walks its set bits,
// which costs less than a search started anew for every line.
namespace text::line_split_block {

inline constexpr std::size_t SIZE = 64;

// Without a vector unit: eight bytes at a time in a 64-bit word. A byte
// equal to CR becomes zero after the exclusive or; the sum then flags
// exactly the zero bytes in their top bit (no carry crosses a byte, as the
// top bits are cleared first), and the product gathers those eight flags
// into the top byte, byte k of the word in bit 56 + k.
inline std::uint64_t carriage_returns_portable(const char* block)
{
    constexpr std::uint64_t low_bits = 0x7F7F7F7F7F7F7F7Fu;
    constexpr std::uint64_t carriage_returns = 0x0D0D0D0D0D0D0D0Du;
    constexpr std::uint64_t gather = 0x0102040810204080u;
    std::uint64_t mask = 0;
    for (std::size_t word = 0; word < SIZE / 8; ++word) {
        std::uint64_t bytes;
        std::memcpy(&bytes, block + 8 * word, 8);
        if constexpr (std::endian::native == std::endian::big) {
            bytes = builtins::byte_swap(bytes);
        }
        const std::uint64_t x = bytes ^ carriage_returns;
        const std::uint64_t zero = ~(((x & low_bits) + low_bits) | x | low_bits);
        mask |= ((zero >> 7) * gather >> 56) << (8 * word);
    }
    return mask;
}

// Bit k is set when block[k] is a carriage return; block holds SIZE bytes.
inline std::uint64_t carriage_returns(const char* block)
{
#ifdef TEXT_LINE_SPLIT_SSE2
    // Sixteen bytes compared at once, their sixteen results taken as bits.
    const __m128i carriage_return = _mm_set1_epi8('\r');
    std::uint64_t mask = 0;
    for (std::size_t part = 0; part < SIZE / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const auto bits = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, carriage_return)));
        mask |= std::uint64_t { bits } << (16 * part);
    }
    return mask;
#else
    return carriage_returns_portable(block);
#endif
}

}
