#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace suggestions {

// The keys under which old wordings are listed, and looked up, are hashed
// into 2 to the power bucket_bits buckets, at most MAX_BUCKET_BITS: two keys
// that share one only make a few more candidates, which the exact
// comparison sorts out.
inline constexpr unsigned MAX_BUCKET_BITS = 18;

// Two kinds of keys, grams of bytes of the folded wording. Trigrams, of the
// wording padded with a NUL at both ends (so that one of one or two bytes
// has some): short wordings are looked up by those, they tell short wordings
// apart well enough. Runs of LONG_GRAM bytes: long wordings are looked up by
// those, much rarer than trigrams in texts made of the same words.
enum class Gram { trigram, long_run };
inline constexpr std::size_t LONG_GRAM = 8;

// An old wording is listed under a sample of its grams: of each window of
// consecutive grams, the one of least hash. The window grows with the
// wording, one gram for each GRAMS_PER_WINDOW, up to MAX_WINDOW: a short
// wording keeps most of its grams, a long one about one in MAX_WINDOW / 2,
// always at least one in each stretch of MAX_WINDOW grams.
inline constexpr std::size_t GRAMS_PER_WINDOW = 6;
inline constexpr std::size_t MAX_WINDOW = 16;

// hashes is the caller's room for the grams' hashes, kept from one wording to
// the next so that none allocates. Not a thread_local: in the Windows build's
// runtime a thread that ended with one holding memory was seen to free a
// corrupt pointer.

// The buckets of the grams an old wording is listed under, and a wording
// looked up under, sorted, each once: two alike wordings draw alike
// samples, and a sample costs a search a few lists rather than one for each
// gram.
void listed_buckets(Gram gram, unsigned bucket_bits, std::string_view folded, std::vector<std::uint32_t>& into,
                    std::vector<std::uint64_t>& hashes);

}
