#pragma once

#include "update/wording_index.h"

#include <span>

namespace reference {

// Sorts entries by wording with the index's Shell sort as written: gaps
// E/2, E/4, ..., 1, each pass an insertion along every chain that stops at
// the first wording less than or equal. The sort is not stable, and which
// of several equal wordings the lookup meets first depends on its exact
// permutation.
void shell_sort_as_written(std::span<update::LIBELLE_NUMERO_LIGNE> entries);

// The program's permutation (shell_sort_order over the wordings' ranks)
// applied to entries, to be held against the sort as written.
void shell_sort_by_ranks(std::span<update::LIBELLE_NUMERO_LIGNE> entries);

}
