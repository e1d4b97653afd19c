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

}
