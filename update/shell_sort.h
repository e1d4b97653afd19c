#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace update {

// The index's Shell sort (see reference/shell_sort_as_written.h, the sort
// as it is written), done faster. A pass of the sort moves an entry along
// its chain past strictly greater wordings only, so each pass is a stable
// sort of each chain; and comparing the ranks of the wordings among the
// distinct ones orders them as comparing the wordings does. Given the rank
// of each entry's wording (see wording_ranks), the sort's permutation: place
// k of the sorted table holds entry order[k].
std::vector<std::uint32_t> shell_sort_order(std::span<const std::uint32_t> ranks);

// The same, always pass by pass, even where shell_sort_order knows the
// result without them: the reference for its shortcut.
std::vector<std::uint32_t> shell_sort_order_by_passes(std::span<const std::uint32_t> ranks);

// True when no two ranks are equal, ranks being those of wording_ranks.
bool all_distinct(std::span<const std::uint32_t> ranks);

}
