#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace bench {

// A small generator of our own (splitmix64), so that one seed gives the same
// bytes with every compiler and standard library: std's distributions do
// not promise that.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed)
        : m_state(seed)
    {
    }

    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }

    // A number from 0 to bound - 1; the tiny modulo bias does not matter here.
    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(next() % bound); }

    // True with the given chance in ten thousand.
    bool chance(unsigned per_ten_thousand) { return below(10000) < per_ten_thousand; }

    template <typename T>
    const T& pick(const std::vector<T>& items)
    {
        return items[below(items.size())];
    }

    template <typename T>
    void shuffle(std::vector<T>& items)
    {
        for (auto k = items.size(); k > 1; --k)
            std::swap(items[k - 1], items[below(k)]);
    }

private:
    std::uint64_t m_state;
};

// FNV-1a: a seed drawn from a text, so that the same wording always gets the
// same translation wherever it appears.
constexpr std::uint64_t seed_of(std::string_view text, std::uint64_t salt)
{
    std::uint64_t hash = 0xCBF29CE484222325u ^ salt;
    for (const char byte : text) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 0x100000001B3u;
    }
    return hash;
}

}
