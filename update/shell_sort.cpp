#include "update/shell_sort.h"

#include "update/wording_ranks.h"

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

// A key packs an entry's rank (high half) above its position before the
// sort (low half), which only says which entry it is.
using Key = std::uint64_t;

std::uint32_t rank_of(Key key)
{
    return static_cast<std::uint32_t>(key >> 32);
}

// The keys of every chain of one gap, chain after chain: chain s holds the
// keys at positions s, s + gap, s + 2 gap, ... in that order. Gap 1 is the
// table itself.
class Chains {
public:
    explicit Chains(std::size_t count)
        : m_keys(count)
    {
        set_gap(1);
    }

    // Lays the same number of keys out by another gap; the keys are left
    // for the caller to place.
    void set_gap(std::size_t gap)
    {
        m_gap = gap;
        m_shortest = m_keys.size() / gap;
        m_longer = m_keys.size() % gap;
    }

    std::size_t gap() const { return m_gap; }
    std::size_t start(std::size_t chain) const { return chain * m_shortest + std::min(chain, m_longer); }
    std::size_t length(std::size_t chain) const { return m_shortest + (chain < m_longer ? 1 : 0); }
    std::vector<Key>& keys() { return m_keys; }
    const std::vector<Key>& keys() const { return m_keys; }

    std::span<Key> chain(std::size_t chain) { return { m_keys.data() + start(chain), length(chain) }; }
    std::span<const Key> chain(std::size_t chain) const { return { m_keys.data() + start(chain), length(chain) }; }

private:
    std::size_t m_gap = 1;
    std::size_t m_shortest = 0;
    std::size_t m_longer = 0; // chains 0 to m_longer - 1 have one key more
    std::vector<Key> m_keys;
};

// A pass whose chains a merge cannot make: each chain of gap is sorted
// stably by rank, which is the stable sort of the whole table by chain
// first, rank next. That sort is made as two counting sorts, by rank and
// then by chain, each keeping the order of equal keys: no comparison, and
// the same work whatever the order of the keys. rank_starts holds, for
// each rank, the number of keys of lower ranks.
void sort_chains_by_counting(const Chains& from, std::size_t gap, const std::vector<std::uint32_t>& rank_starts,
    std::vector<Key>& positions, Chains& to)
{
    for (std::size_t chain = 0; chain < from.gap(); ++chain) {
        const auto keys = from.chain(chain);
        for (std::size_t k = 0; k < keys.size(); ++k)
            positions[chain + k * from.gap()] = keys[k];
    }
    // The keys in order of rank, each with its chain of gap, keys of equal
    // rank in their order in the table.
    struct KeyInChain {
        Key key;
        std::size_t chain;
    };
    auto next_of_rank = rank_starts;
    std::vector<KeyInChain> by_rank(positions.size());
    std::size_t chain = 0;
    for (const auto key : positions) {
        by_rank[next_of_rank[rank_of(key)]++] = { key, chain };
        chain = chain + 1 == gap ? 0 : chain + 1;
    }
    to.set_gap(gap);
    std::vector<std::size_t> next_of_chain(gap);
    for (std::size_t c = 0; c < gap; ++c)
        next_of_chain[c] = to.start(c);
    for (const auto& [key, in_chain] : by_rank)
        to.keys()[next_of_chain[in_chain]++] = key;
}

// After a pass of gap 2g, chain s of gap g interleaves the sorted chains s
// (its even places) and s + g (its odd places) of gap 2g: its stable sort is
// one merge. Of equal ranks, from either side, the key that stood first in
// the chain goes first.
void merge_pairs(const Chains& from, Chains& to)
{
    const auto gap = from.gap() / 2;
    to.set_gap(gap);
    for (std::size_t chain = 0; chain < gap; ++chain) {
        const auto even = from.chain(chain);
        const auto odd = from.chain(chain + gap);
        auto out = to.chain(chain).begin();
        std::size_t e = 0;
        std::size_t o = 0;
        while (e < even.size() && o < odd.size()) {
            const auto odd_key = odd[o];
            const auto even_key = even[e];
            // Even place 2e, odd place 2o + 1: the odd key goes first when
            // its rank is less, or equal with o < e. Doubling the ranks and
            // adding that tie's answer makes it one comparison, which the
            // compiler turns into a choice without a jump: which side goes
            // is a coin toss that the processor would often guess wrong.
            const auto odd_order = 2 * static_cast<std::uint64_t>(rank_of(odd_key)) + (o < e ? 0 : 1);
            const auto even_order = 2 * static_cast<std::uint64_t>(rank_of(even_key)) + 1;
            const bool odd_first = odd_order < even_order;
            *out++ = odd_first ? odd_key : even_key;
            o += odd_first;
            e += !odd_first;
        }
        out = std::copy(even.begin() + static_cast<std::ptrdiff_t>(e), even.end(), out);
        std::copy(odd.begin() + static_cast<std::ptrdiff_t>(o), odd.end(), out);
    }
}

}

bool all_distinct(std::span<const std::uint32_t> ranks)
{
    // Ranks count the distinct wordings from 0: the largest is one short of
    // their number.
    return ranks.empty() || *std::max_element(ranks.begin(), ranks.end()) + 1 == ranks.size();
}

std::vector<std::uint32_t> shell_sort_order(std::span<const std::uint32_t> ranks)
{
    // Every Shell sort ends sorted, its last pass being an insertion sort;
    // when no two wordings are equal only one order is sorted, and there
    // the entry of rank r goes to place r, whatever the passes did.
    if (all_distinct(ranks)) {
        std::vector<std::uint32_t> order(ranks.size());
        for (std::size_t k = 0; k < ranks.size(); ++k)
            order[ranks[k]] = static_cast<std::uint32_t>(k);
        return order;
    }
    return shell_sort_order_by_passes(ranks);
}

std::vector<std::uint32_t> shell_sort_order_by_passes(std::span<const std::uint32_t> ranks)
{
    const auto count = ranks.size();
    std::vector<std::uint32_t> order(count);
    if (count < 2) {
        std::iota(order.begin(), order.end(), 0u);
        return order;
    }

    // A pass of the sort as written is a stable sort of each of its chains.
    // Each pass reads one layout and writes the other.
    Chains chains(count);
    Chains next(count);
    std::vector<Key> positions(count);
    for (std::size_t k = 0; k < count; ++k)
        chains.keys()[k] = static_cast<Key>(ranks[k]) << 32 | k;
    std::vector<std::uint32_t> rank_starts(static_cast<std::size_t>(*std::max_element(ranks.begin(), ranks.end())) + 2);
    for (const auto rank : ranks)
        ++rank_starts[rank + 1];
    for (std::size_t rank = 1; rank < rank_starts.size(); ++rank)
        rank_starts[rank] += rank_starts[rank - 1];
    for (auto gap = count / 2; gap > 0; gap /= 2) {
        if (chains.gap() == 2 * gap)
            merge_pairs(chains, next);
        else
            sort_chains_by_counting(chains, gap, rank_starts, positions, next);
        std::swap(chains, next);
    }
    for (std::size_t k = 0; k < count; ++k)
        order[k] = static_cast<std::uint32_t>(chains.keys()[k] & 0xFFFFFFFFu);
    return order;
}

void shell_sort_by_ranks(std::span<LIBELLE_NUMERO_LIGNE> entries)
{
    std::vector<std::string_view> wordings;
    wordings.reserve(entries.size());
    for (const auto& entry : entries)
        wordings.push_back(entry.LIBELLE);
    const auto order = shell_sort_order(wording_ranks(wordings));
    const std::vector<LIBELLE_NUMERO_LIGNE> unsorted(entries.begin(), entries.end());
    for (std::size_t k = 0; k < order.size(); ++k)
        entries[k] = unsorted[order[k]];
}

}
