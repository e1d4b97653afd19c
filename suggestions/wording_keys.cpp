#include "suggestions/wording_keys.h"

#include <algorithm>

namespace suggestions {

namespace {

std::uint32_t bucket_of(std::uint64_t hash, unsigned bucket_bits)
{
    return static_cast<std::uint32_t>(hash >> (64 - bucket_bits));
}

// The hash of each gram of a folded wording, in order.
void gram_hashes(Gram gram, std::string_view folded, std::vector<std::uint64_t>& hashes)
{
    hashes.clear();
    if (gram == Gram::trigram) {
        if (folded.empty())
            return;
        const auto byte = [&](std::size_t k) -> std::uint64_t {
            return k == 0 || k > folded.size() ? 0 : static_cast<unsigned char>(folded[k - 1]);
        };
        std::uint64_t key = byte(0) << 8 | byte(1);
        for (std::size_t k = 2; k < folded.size() + 2; ++k) {
            key = (key << 8 | byte(k)) & 0xFFFFFF;
            hashes.push_back(key * 0x9E3779B97F4A7C15u);
        }
        return;
    }
    // A run of eight bytes is its own 64-bit key.
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < folded.size(); ++k) {
        key = key << 8 | static_cast<unsigned char>(folded[k]);
        if (k + 1 >= LONG_GRAM)
            hashes.push_back((key ^ (key >> 29)) * 0xBF58476D1CE4E5B9u);
    }
}

// Calls keep(k) for the gram kept in each window: the least hash, the last
// one on equal hashes, so that a window that two wordings share keeps the
// same gram in both.
template <typename F>
void for_each_kept(const std::vector<std::uint64_t>& hashes, F&& keep)
{
    const std::size_t window = std::clamp<std::size_t>(hashes.size() / GRAMS_PER_WINDOW, 1, MAX_WINDOW);
    std::size_t least = 0;
    std::size_t kept = hashes.size();
    for (std::size_t k = 0; k < hashes.size(); ++k) {
        const std::size_t first = k + 1 >= window ? k + 1 - window : 0;
        if (hashes[k] <= hashes[least]) {
            least = k;
        } else if (least < first) {
            least = first;
            for (std::size_t j = first + 1; j <= k; ++j)
                if (hashes[j] <= hashes[least])
                    least = j;
        }
        if (k + 1 >= window && least != kept) {
            keep(least);
            kept = least;
        }
    }
}

}

void listed_buckets(Gram gram, unsigned bucket_bits, std::string_view folded, std::vector<std::uint32_t>& into,
                    std::vector<std::uint64_t>& hashes)
{
    into.clear();
    gram_hashes(gram, folded, hashes);
    for_each_kept(hashes, [&](std::size_t k) { into.push_back(bucket_of(hashes[k], bucket_bits)); });
    std::sort(into.begin(), into.end());
    into.erase(std::unique(into.begin(), into.end()), into.end());
}

}
