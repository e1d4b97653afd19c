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
    if (gram == Gram::trigram) {
        // One trigram for each byte, the padded ones at both ends counted.
        hashes.resize(folded.size());
        if (folded.empty())
            return;
        const auto byte = [&](std::size_t k) -> std::uint64_t {
            return k == 0 || k > folded.size() ? 0 : static_cast<unsigned char>(folded[k - 1]);
        };
        std::uint64_t key = byte(0) << 8 | byte(1);
        for (std::size_t k = 2; k < folded.size() + 2; ++k) {
            key = (key << 8 | byte(k)) & 0xFFFFFF;
            hashes[k - 2] = key * 0x9E3779B97F4A7C15u;
        }
        return;
    }
    // A run of eight bytes is its own 64-bit key.
    hashes.resize(folded.size() >= LONG_GRAM ? folded.size() - LONG_GRAM + 1 : 0);
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < std::min(folded.size(), LONG_GRAM - 1); ++k)
        key = key << 8 | static_cast<unsigned char>(folded[k]);
    for (std::size_t k = LONG_GRAM - 1; k < folded.size(); ++k) {
        key = key << 8 | static_cast<unsigned char>(folded[k]);
        hashes[k + 1 - LONG_GRAM] = (key ^ (key >> 29)) * 0xBF58476D1CE4E5B9u;
    }
}

// The bucket of the gram kept in each window: the least hash, the last one
// on equal hashes, so that a window that two wordings share keeps the same
// gram in both. A gram is written when it becomes the least of a window,
// once however many windows keep it. Only when the least leaves the window
// are the others in it weighed again.
std::size_t kept_buckets(const std::vector<std::uint64_t>& hashes, unsigned bucket_bits, std::uint32_t* into)
{
    const std::size_t count = hashes.size();
    const std::size_t window = std::clamp<std::size_t>(count / GRAMS_PER_WINDOW, 1, MAX_WINDOW);
    const std::uint64_t* const hash = hashes.data();
    std::size_t kept = 0;
    const auto keep = [&](std::uint64_t least_hash) { into[kept++] = bucket_of(least_hash, bucket_bits); };
    std::size_t least = 0;
    std::uint64_t least_hash = hash[0];
    for (std::size_t k = 1; k < window; ++k)
        if (hash[k] <= least_hash) {
            least = k;
            least_hash = hash[k];
        }
    keep(least_hash);
    for (std::size_t k = window; k < count; ++k) {
        if (hash[k] <= least_hash) {
            least = k;
            least_hash = hash[k];
        } else if (least + window > k) {
            continue; // the same least as the window before
        } else {
            least = k + 1 - window;
            least_hash = hash[least];
            for (std::size_t j = least + 1; j <= k; ++j)
                if (hash[j] <= least_hash) {
                    least = j;
                    least_hash = hash[j];
                }
        }
        keep(least_hash);
    }
    return kept;
}

}

void listed_buckets(Gram gram, unsigned bucket_bits, std::string_view folded, std::vector<std::uint32_t>& into,
                    std::vector<std::uint64_t>& hashes)
{
    into.clear();
    gram_hashes(gram, folded, hashes);
    if (hashes.empty())
        return;
    // At most one for each gram, written in place and then sorted.
    into.resize(hashes.size());
    const auto first = into.begin();
    const auto end = first + static_cast<std::ptrdiff_t>(kept_buckets(hashes, bucket_bits, into.data()));
    std::sort(first, end);
    into.erase(std::unique(first, end), into.end());
}

}
