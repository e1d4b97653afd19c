/*
 * Computes a SipHash value: a four-word state is seeded from the key, takes in the message eight
 * bytes at a time, then a last word made of the leftover bytes and the length, and is stirred
 * again before its words are folded into one. The round counts are template parameters, and the
 * plain overload fixes them at one and three.
 */
#include "update/keyed_hash.h"

#include <bit>
#include <cstring>
#include <random>

namespace update {

namespace {

std::uint64_t little_endian(const unsigned char* bytes, std::size_t count)
{
    std::uint64_t word = 0;
    // Starts from the highest byte: 01 02 gives 0201 in hex, and a count of zero gives 0.
    for (std::size_t k = count; k > 0; --k)
        word = word << 8 | bytes[k - 1];
    return word;
}

std::uint64_t whole_word(const unsigned char* bytes)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t word;
        // The copy permits any alignment; both branches give the same value, so hashes do not
        // depend on the machine's byte order.
        std::memcpy(&word, bytes, sizeof word);
        return word;
    }
    return little_endian(bytes, 8);
}

struct State {
    std::uint64_t v0, v1, v2, v3;

    void round()
    {
        v0 += v1;
        v1 = std::rotl(v1, 13);
        v1 ^= v0;
        v0 = std::rotl(v0, 32);
        v2 += v3;
        v3 = std::rotl(v3, 16);
        v3 ^= v2;
        v0 += v3;
        v3 = std::rotl(v3, 21);
        v3 ^= v0;
        v2 += v1;
        v1 = std::rotl(v1, 17);
        v1 ^= v2;
        v2 = std::rotl(v2, 32);
    }

    template <int ROUNDS>
    void absorb(std::uint64_t word)
    {
        v3 ^= word;
        for (int k = 0; k < ROUNDS; ++k)
            round();
        v0 ^= word;
    }
};

}

HashKey drawn_hash_key()
{
    std::random_device source;
    auto draw = [&] { return static_cast<std::uint64_t>(source()) << 32 | source(); };
    const auto first = draw();
    return { first, draw() };
}

template <int COMPRESSION_ROUNDS, int FINAL_ROUNDS>
std::uint64_t keyed_hash(const HashKey& key, std::string_view bytes)
{
    State state { key.first ^ 0x736F6D6570736575u, key.second ^ 0x646F72616E646F6Du,
        key.first ^ 0x6C7967656E657261u, key.second ^ 0x7465646279746573u };
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto whole = bytes.size() / 8 * 8;
    for (std::size_t k = 0; k < whole; k += 8)
        state.absorb<COMPRESSION_ROUNDS>(whole_word(data + k));
    // At most seven bytes are left over, so the top byte is free for the length modulo 256. Ten
    // bytes leave two here, with 10 above them.
    const auto last = static_cast<std::uint64_t>(bytes.size()) << 56 | little_endian(data + whole, bytes.size() - whole);
    state.absorb<COMPRESSION_ROUNDS>(last);
    state.v2 ^= 0xFF;
    for (int k = 0; k < FINAL_ROUNDS; ++k)
        state.round();
    return state.v0 ^ state.v1 ^ state.v2 ^ state.v3;
}

// The template's body is visible only in this file, so callers elsewhere can link to just these
// two forms.
template std::uint64_t keyed_hash<1, 3>(const HashKey&, std::string_view);
template std::uint64_t keyed_hash<2, 4>(const HashKey&, std::string_view);

std::uint64_t keyed_hash(const HashKey& key, std::string_view bytes)
{
    // The explicit arguments matter: without them the call would choose this overload again and
    // never end.
    return keyed_hash<1, 3>(key, bytes);
}

}
