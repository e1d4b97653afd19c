#pragma once

#include <cstdint>

// The few compiler builtins the fast paths use, each under a plain name,
// with a portable fallback where the compiler has none.
namespace text::builtins {

// Asks memory for the line holding address ahead of its use: only a hint,
// for reads in an order the hardware cannot guess.
inline void prefetch(const void* address)
{
#if defined(__GNUC__) || defined(__clang__)
    __builtin_prefetch(address);
#else
    (void)address;
#endif
}

inline std::uint64_t byte_swap(std::uint64_t word)
{
#if defined(__GNUC__) || defined(__clang__)
    return __builtin_bswap64(word);
#else
    std::uint64_t swapped = 0;
    for (int k = 0; k < 8; ++k, word >>= 8)
        swapped = swapped << 8 | (word & 0xFF);
    return swapped;
#endif
}

}
