#pragma once

#include "text/line_table.h"
#include "text/whole_file.h"

#include <cstdint>
#include <string>

namespace bench {

// The largest files the tool takes: 50000 pairs, no final CR LF (it would
// make a 100001st line), ten bytes under the read limit.
inline constexpr int MAX_PAIRS = text::MAX_LIGNES / 2;
inline constexpr std::size_t MAX_FILE_SIZE = text::TAILLE_MAX_LECTURE - 10;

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
struct MaximumSizePair {
    std::string skeleton;
    std::string old_translation;
};
MaximumSizePair maximum_size_pair(std::uint64_t seed);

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
