#pragma once

#include "update/wording_index.h"

#include <cstdint>
#include <span>
#include <vector>

namespace update {

// Sorts entries by wording with the index's Shell sort: gaps E/2, E/4, ...,
// 1, each pass an insertion along every chain that stops at the first
// wording less than or equal. The sort is not stable, and which of several
// equal wordings the lookup meets first depends on its exact permutation.
void shell_sort_as_written(std::span<LIBELLE_NUMERO_LIGNE> entries);

// The same permutation, faster. A pass of the sort above moves an entry
// along its chain past strictly greater wordings only, so each pass is a
// stable sort of each chain; and comparing the ranks of the wordings among
// the distinct ones orders them as comparing the wordings does.
void shell_sort_by_ranks(std::span<LIBELLE_NUMERO_LIGNE> entries);

// The permutation itself, given the rank of each entry's wording (see
// wording_ranks): place k of the sorted table holds entry order[k].
std::vector<std::uint32_t> shell_sort_order(std::span<const std::uint32_t> ranks);

// The same, always pass by pass, even where shell_sort_order knows the
// result without them: the reference for its shortcut.
std::vector<std::uint32_t> shell_sort_order_by_passes(std::span<const std::uint32_t> ranks);

// True when no two ranks are equal, ranks being those of wording_ranks.
bool all_distinct(std::span<const std::uint32_t> ranks);

}
