/*
 * Sorts entries by wording in two ways meant to give the same permutation: one swaps the entries
 * themselves, the other computes an order from the wordings' ranks and then applies it.
 */
#include "reference/shell_sort_as_written.h"

#include "update/shell_sort.h"
#include "update/wording_ranks.h"

#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace reference {

using update::LIBELLE_NUMERO_LIGNE;

void shell_sort_as_written(std::span<LIBELLE_NUMERO_LIGNE> entries)
{
    // Positions from 1, as the sort is defined.
    const auto count = static_cast<std::ptrdiff_t>(entries.size());
    auto entry = [&](std::ptrdiff_t position) -> LIBELLE_NUMERO_LIGNE& {
        return entries[static_cast<std::size_t>(position - 1)];
    };
    // With b1 and b2 equal, b1 b2 a c becomes a b2 b1 c at gap 2, and gap 1 leaves it so: the
    // equal wordings have changed places.
    for (auto gap = count / 2; gap > 0; gap /= 2) {
        for (std::ptrdiff_t i = 1; i <= count - gap; ++i) {
            auto j = i;
            do {
                if (entry(j).LIBELLE <= entry(j + gap).LIBELLE)
                    break;
                std::swap(entry(j), entry(j + gap));
                j -= gap;
            } while (j > 0);
        }
    }
}

void shell_sort_by_ranks(std::span<LIBELLE_NUMERO_LIGNE> entries)
{
    std::vector<std::string_view> wordings;
    wordings.reserve(entries.size());
    for (const auto& entry : entries)
        wordings.push_back(entry.LIBELLE);
    const auto order = update::shell_sort_order(update::wording_ranks(wordings));
    // Reads come from a copy, since writing in place would overwrite entries that a later k still
    // needs.
    const std::vector<LIBELLE_NUMERO_LIGNE> unsorted(entries.begin(), entries.end());
    for (std::size_t k = 0; k < order.size(); ++k)
        entries[k] = unsorted[order[k]];
}

}
