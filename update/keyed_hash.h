#pragma once

#include <cstdint>
#include <string_view>

namespace update {

// A hash under a secret key (SipHash with one compression and three
// finalisation rounds): without the key, no one can make many wordings
// that share a value, as can be done for std::hash of a string. Tables
// that use it give the same results whatever the key.
struct HashKey {
    std::uint64_t first = 0;
    std::uint64_t second = 0;
};

// A fresh key from the system's random source.
HashKey drawn_hash_key();

template <int COMPRESSION_ROUNDS = 1, int FINAL_ROUNDS = 3>
std::uint64_t keyed_hash(const HashKey& key, std::string_view bytes);

std::uint64_t keyed_hash(const HashKey& key, std::string_view bytes);

}
