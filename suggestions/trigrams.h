#pragma once

#include <cstdint>
#include <string_view>

namespace suggestions {

// Trigrams are counted in this many buckets; two trigrams that share one
// only make a few more candidates, which the exact comparison sorts out.
inline constexpr unsigned BUCKET_BITS = 18;
inline constexpr std::uint32_t BUCKET_COUNT = std::uint32_t { 1 } << BUCKET_BITS;

// Calls f with the bucket of each trigram of a folded wording padded with a
// NUL at both ends (so a wording of one or two bytes has some), in order,
// repeats included. An empty wording has none.
template <typename F>
void for_each_trigram_bucket(std::string_view folded, F&& f)
{
    if (folded.empty())
        return;
    const auto byte = [&](std::size_t k) -> std::uint32_t {
        return k == 0 || k > folded.size() ? 0 : static_cast<unsigned char>(folded[k - 1]);
    };
    std::uint32_t key = byte(0) << 8 | byte(1);
    for (std::size_t k = 2; k < folded.size() + 2; ++k) {
        key = (key << 8 | byte(k)) & 0xFFFFFF;
        f((key * 0x9E3779B1u) >> (32 - BUCKET_BITS));
    }
}

}
