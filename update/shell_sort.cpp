#include "update/shell_sort.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace update {

void shell_sort_as_written(std::span<LIBELLE_NUMERO_LIGNE> entries)
{
    // Positions from 1, as the sort is defined.
    const auto count = static_cast<std::ptrdiff_t>(entries.size());
    auto entry = [&](std::ptrdiff_t position) -> LIBELLE_NUMERO_LIGNE& {
        return entries[static_cast<std::size_t>(position - 1)];
    };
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

namespace {

// The rank of each entry's wording among the distinct wordings.
std::vector<std::uint32_t> ranks_of(std::span<const LIBELLE_NUMERO_LIGNE> entries)
{
    std::vector<std::uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return entries[a].LIBELLE < entries[b].LIBELLE;
    });
    std::vector<std::uint32_t> ranks(entries.size());
    std::uint32_t rank = 0;
    for (std::size_t k = 0; k < order.size(); ++k) {
        if (k > 0 && entries[order[k - 1]].LIBELLE != entries[order[k]].LIBELLE)
            ++rank;
        ranks[order[k]] = rank;
    }
    return ranks;
}

}

void shell_sort_by_ranks(std::span<LIBELLE_NUMERO_LIGNE> entries)
{
    const auto count = entries.size();
    if (count < 2)
        return;
    const auto ranks = ranks_of(entries);

    // A key packs an entry's rank (high half) above its original position
    // (low half), which only says which entry it is; chains are sorted
    // stably on the rank alone.
    std::vector<std::uint64_t> keys(count);
    for (std::size_t k = 0; k < count; ++k)
        keys[k] = static_cast<std::uint64_t>(ranks[k]) << 32 | k;

    const auto rank_less = [](std::uint64_t a, std::uint64_t b) { return (a >> 32) < (b >> 32); };
    std::vector<std::uint64_t> chain;
    chain.reserve(count);
    for (auto gap = count / 2; gap > 0; gap /= 2) {
        for (std::size_t start = 0; start < gap; ++start) {
            chain.clear();
            for (auto k = start; k < count; k += gap)
                chain.push_back(keys[k]);
            if (std::is_sorted(chain.begin(), chain.end(), rank_less))
                continue;
            std::stable_sort(chain.begin(), chain.end(), rank_less);
            std::size_t next = 0;
            for (auto k = start; k < count; k += gap)
                keys[k] = chain[next++];
        }
    }

    std::vector<LIBELLE_NUMERO_LIGNE> sorted(count);
    for (std::size_t k = 0; k < count; ++k)
        sorted[k] = entries[keys[k] & 0xFFFFFFFFu];
    std::copy(sorted.begin(), sorted.end(), entries.begin());
}

}
