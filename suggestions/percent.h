#pragma once

#include <cstddef>

namespace suggestions {

// The percent of two wordings that differ, from the common subsequence
// length of their compared beginnings and the lengths of their folded forms.
int percent_of_different(std::size_t common, std::size_t folded_a, std::size_t folded_b);

}
