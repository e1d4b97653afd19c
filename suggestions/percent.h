#pragma once

#include <cstddef>

namespace suggestions {

// The percent of two wordings that differ, from the common subsequence
// length of their compared beginnings and the lengths of their folded forms.
int percent_of_different(std::size_t common, std::size_t folded_a, std::size_t folded_b);

// The most that two wordings of these folded lengths can be alike when
// their compared beginnings have at most common_at_most bytes in common:
// never below their similarity_percent, 100 where they might be equal.
int percent_at_most(std::size_t common_at_most, std::size_t folded_a, std::size_t folded_b);

// Whether percent_at_most(common_at_most, folded_a, folded_b) >= need,
// found by multiplying rather than dividing: the test of every old wording
// that a search weighs.
bool may_reach(std::size_t common_at_most, std::size_t folded_a, std::size_t folded_b, int need);

// The folded lengths b from least to most for which may_reach(COMPARED_LENGTH,
// folded_a, b, need) holds, found once rather than for each old wording;
// least > most when there are none.
struct LengthWindow {
    std::size_t least = 0;
    std::size_t most = 0;
    bool holds(std::size_t folded_b) const { return folded_b >= least && folded_b <= most; }
};
LengthWindow lengths_that_may_reach(std::size_t folded_a, int need);

}
