#pragma once

#include "files/whole_file.h"
#include "text/line_table.h"

#include <cstdint>
#include <string>

namespace bench {

// The largest files the tool takes: 50000 pairs, no final CR LF (it would
// make a 100001st line), ten bytes under the read limit.
inline constexpr int MAX_PAIRS = text::MAX_LIGNES / 2;
inline constexpr std::size_t MAX_FILE_SIZE = files::TAILLE_MAX_LECTURE - 10;

// The largest power of two of wordings that fits: every gap of the index's
// sort but the last is then even.
inline constexpr int GAP_WORST_CASE_PAIRS = 32768;

inline constexpr std::uint64_t DEFAULT_SEED = 20240607;

// A skeleton and an old file of MAX_PAIRS pairs and MAX_FILE_SIZE bytes each,
// in shuffled order. About 80 % of the skeleton's wordings are in the old
// file; both hold some duplicates and a few blank wordings, and some skeleton
// wordings carry blanks at their ends or doubled apostrophes that the lookup
// takes away. The skeleton's translation lines hold drafts that a run never
// reads; they give both files the same size.
// With AllDistinct, no trimmed wording of the old file occurs twice.
struct MaximumSizePair {
    std::string skeleton;
    std::string old_translation;
};
enum class OldWordings { SomeRepeated, AllDistinct };
MaximumSizePair maximum_size_pair(std::uint64_t seed, OldWordings old_wordings = OldWordings::SomeRepeated);

// A pair of files as maximum_size_pair makes them, of the given number of
// pairs each (at most MAX_PAIRS) and of the size that many pairs of those
// take: the folders of a batch, each of a translation of its own.
MaximumSizePair pair_of_pairs(std::uint64_t seed, int pairs);

// Two pairs of files of MAX_PAIRS distinct wordings and MAX_FILE_SIZE bytes
// each, the skeleton holding the old file's wordings in another order. In
// crafted every wording has one and the same value of the string hash of
// GCC's standard library (std::hash of a string can be inverted, so a file
// can be made against it); ordinary has wordings of the usual kind.
struct HashCollisionPairs {
    MaximumSizePair crafted;
    MaximumSizePair ordinary;
};
HashCollisionPairs hash_collision_pairs(std::uint64_t seed);

// The string hash of GCC's standard library on 64-bit systems, as crafted
// is made against: equal to std::hash<std::string_view> there.
std::uint64_t standard_library_string_hash(std::string_view bytes);

// A skeleton and an old file of one pair each.
MaximumSizePair one_pair_files();

// Two old files of the same GAP_WORST_CASE_PAIRS pairs of distinct wordings.
// In worst_case the smaller half of the wordings sits on odd entry positions
// and the larger half on even ones, each half in order: every pass of the
// index's sort with an even gap finds its chains sorted, and the last pass
// has to carry each small wording past half the table. shuffled holds the
// same pairs in random order.
struct GapWorstCase {
    std::string worst_case;
    std::string shuffled;
};
GapWorstCase gap_worst_case(std::uint64_t seed);

}
