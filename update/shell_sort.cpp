#include "update/shell_sort.h"

#include "update/wording_ranks.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <utility>
#include <vector>

namespace update {

namespace {

// A key packs an entry's rank (high half) above its position before the
// sort (low half), which only says which entry it is. Keys are of 32 bits
// for tables of up to 2^16 entries, every file the tool reads: half the
// bytes to move, and the pairs of the first pass ordered several at a
// time; of 64 bits beyond.
template <typename Key>
constexpr unsigned HALF_BITS = 4 * sizeof(Key);
template <typename Key>
constexpr Key LOW_HALF = (Key { 1 } << HALF_BITS<Key>) - 1;
constexpr std::size_t MOST_FOR_NARROW_KEYS = std::size_t { 1 } << HALF_BITS<std::uint32_t>;

template <typename Key>
Key key_of(std::uint32_t rank, std::size_t entry)
{
    return static_cast<Key>(static_cast<Key>(rank) << HALF_BITS<Key> | entry);
}

template <typename Key>
std::uint32_t rank_of(Key key)
{
    return static_cast<std::uint32_t>(key >> HALF_BITS<Key>);
}

template <typename Key>
std::uint32_t entry_of(Key key)
{
    return static_cast<std::uint32_t>(key & LOW_HALF<Key>);
}

// True when rank_of(a) > rank_of(b): filling b's low half makes one
// comparison of the keys ignore their positions.
template <typename Key>
bool rank_greater(Key a, Key b)
{
    return a > (b | LOW_HALF<Key>);
}

// The keys of every chain of one gap, chain after chain: chain s holds the
// keys at positions s, s + gap, s + 2 gap, ... in that order. Gap 1 is the
// table itself.
template <typename Key>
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

// The first pass, gap E/2 for E >= 4, out of the table: its chains hold two
// keys, but for the first chain when E is odd, which holds three. A pair is
// ordered without a jump, its two keys being in either order as often as
// not.
template <typename Key>
void sort_short_chains(const Chains<Key>& table, std::size_t gap, Chains<Key>& to)
{
    to.set_gap(gap);
    const auto& in = table.keys();
    auto& out = to.keys();
    std::size_t pairs_from = 0;
    if (to.length(0) == 3) {
        // Stable insertion: only strictly greater ranks move up.
        const auto first = to.chain(0);
        for (std::size_t k = 0; k < 3; ++k)
            first[k] = in[k * gap];
        for (std::size_t i = 1; i < 3; ++i) {
            const auto key = first[i];
            auto j = i;
            for (; j > 0 && rank_greater(first[j - 1], key); --j)
                first[j] = first[j - 1];
            first[j] = key;
        }
        pairs_from = 1;
    }
    for (std::size_t chain = pairs_from; chain < gap; ++chain) {
        const auto lower = in[chain];
        const auto upper = in[chain + gap];
        const bool swap = rank_greater(lower, upper);
        out[2 * chain + pairs_from] = swap ? upper : lower;
        out[2 * chain + pairs_from + 1] = swap ? lower : upper;
    }
}

// The passes whose chains a merge cannot make, past the first: each chain
// of gap is sorted stably by rank, which is the stable sort of the whole
// table by chain first, rank next. That sort is made as two counting
// sorts, by rank and then by chain, each keeping the order of equal keys:
// no comparison, and the same work whatever the order of the keys.
template <typename Key>
class CountingPasses {
public:
    explicit CountingPasses(std::span<const std::uint32_t> ranks)
        : m_ranks(ranks)
        , m_rank_starts(static_cast<std::size_t>(*std::max_element(ranks.begin(), ranks.end())) + 1)
        , m_next_of_rank(m_rank_starts.size())
    {
        for (const auto rank : ranks)
            ++m_next_of_rank[rank];
        std::exclusive_scan(m_next_of_rank.begin(), m_next_of_rank.end(), m_rank_starts.begin(), 0u);
    }

    void sort_chains(const Chains<Key>& from, std::size_t gap, Chains<Key>& to)
    {
        // The keys in order of rank, keys of equal rank in their order in
        // the table, each with its chain of gap.
        m_by_rank.resize(m_ranks.size());
        start_ranks();
        std::size_t chain = 0;
        in_table_order(from, [&](Key key) {
            m_by_rank[m_next_of_rank[rank_of(key)]++] = in_chain(key, chain);
            chain = chain + 1 == gap ? 0 : chain + 1;
        });
        to.set_gap(gap);
        m_next_of_chain.resize(gap);
        for (std::size_t c = 0; c < gap; ++c)
            m_next_of_chain[c] = static_cast<std::uint32_t>(to.start(c));
        for (const auto key_in_chain : m_by_rank)
            to.keys()[m_next_of_chain[key_in_chain >> 32]++] = key_from(key_in_chain);
    }

    // The pass of gap 1 as the last one: its one chain is the table, whose
    // order by rank is the result, so the keys go straight to their places
    // in order, as entries.
    void sort_table(const Chains<Key>& from, std::vector<std::uint32_t>& order)
    {
        start_ranks();
        in_table_order(from, [&](Key key) { order[m_next_of_rank[rank_of(key)]++] = entry_of(key); });
    }

private:
    // A key with its chain in 64 bits: the chain above the key when the key
    // is narrow, above its entry alone when it is wide, its rank then read
    // back from the ranks.
    static std::uint64_t in_chain(Key key, std::size_t chain)
    {
        if constexpr (sizeof(Key) == sizeof(std::uint32_t))
            return static_cast<std::uint64_t>(chain) << 32 | key;
        else
            return static_cast<std::uint64_t>(chain) << 32 | entry_of(key);
    }
    Key key_from(std::uint64_t key_in_chain) const
    {
        if constexpr (sizeof(Key) == sizeof(std::uint32_t)) {
            return static_cast<Key>(key_in_chain);
        } else {
            const auto entry = static_cast<std::uint32_t>(key_in_chain);
            return key_of<Key>(m_ranks[entry], entry);
        }
    }

    void start_ranks() { std::copy(m_rank_starts.begin(), m_rank_starts.end(), m_next_of_rank.begin()); }

    // Calls visit on the keys of from in the order of the table, read
    // straight from its layout row by row: row q holds place q of every
    // chain long enough, the first m_longer chains being one key longer.
    template <typename Visit>
    static void in_table_order(const Chains<Key>& from, Visit visit)
    {
        const auto gap = from.gap();
        const auto& keys = from.keys();
        const auto shortest = keys.size() / gap;
        const auto longer = keys.size() % gap;
        for (std::size_t place = 0; place <= shortest; ++place) {
            auto index = place;
            for (std::size_t chain = 0; chain < longer; ++chain, index += shortest + 1)
                visit(keys[index]);
            if (place == shortest)
                break;
            for (std::size_t chain = longer; chain < gap; ++chain, index += shortest)
                visit(keys[index]);
        }
    }

    std::span<const std::uint32_t> m_ranks;
    std::vector<std::uint32_t> m_rank_starts; // for each rank, the number of keys of lower ranks
    std::vector<std::uint32_t> m_next_of_rank;
    std::vector<std::uint64_t> m_by_rank;
    std::vector<std::uint32_t> m_next_of_chain;
};

// After a pass of gap 2g, chain s of gap g interleaves the sorted chains s
// (its even places) and s + g (its odd places) of gap 2g: its stable sort is
// one merge. Of equal ranks, from either side, the key that stood first in
// the chain goes first.
//
// Each step of a merge waits for the one before it to know what to read
// next, so one merge runs at the speed of that chain of loads, not of the
// processor. This one takes the smaller keys from the front and, in the
// same steps, the larger keys from the back: two chains of loads that do
// not wait for each other. Each side of the chain's order, place by place,
// is a strict order, so the two ends meet without overlap.
template <typename Key>
void merge_pairs(const Chains<Key>& from, Chains<Key>& to)
{
    const auto gap = from.gap() / 2;
    to.set_gap(gap);
    for (std::size_t chain = 0; chain < gap; ++chain) {
        const auto even = from.chain(chain);
        const auto odd = from.chain(chain + gap);
        const auto out = to.chain(chain);
        // Even places hold half the chain rounded up, odd places half
        // rounded down: in half steps neither end reads past a side that it
        // has used up.
        const auto half = out.size() / 2;
        std::size_t e = 0;
        std::size_t o = 0;
        std::size_t even_end = even.size();
        std::size_t odd_end = odd.size();
        for (std::size_t k = 0; k < half; ++k) {
            // Even place 2e, odd place 2o + 1: the odd key goes first when
            // its rank is less, or equal with o < e. Doubling the ranks and
            // adding that tie's answer makes it one comparison, which the
            // compiler turns into a choice without a jump: which side goes
            // is a coin toss that the processor would often guess wrong.
            const auto odd_key = odd[o];
            const auto even_key = even[e];
            const auto odd_order = 2 * static_cast<std::uint64_t>(rank_of(odd_key)) + (o < e ? 0 : 1);
            const auto even_order = 2 * static_cast<std::uint64_t>(rank_of(even_key)) + 1;
            const bool odd_first = odd_order < even_order;
            out[k] = odd_first ? odd_key : even_key;
            o += odd_first;
            e += !odd_first;

            // From the back, of the last keys left on each side: the even
            // key goes last when its rank is greater, or equal with a later
            // place, 2 (even_end - 1) > 2 (odd_end - 1) + 1.
            const auto last_odd = odd[odd_end - 1];
            const auto last_even = even[even_end - 1];
            const auto last_even_order = 2 * static_cast<std::uint64_t>(rank_of(last_even)) + (even_end > odd_end ? 1 : 0);
            const auto last_odd_order = 2 * static_cast<std::uint64_t>(rank_of(last_odd));
            const bool even_last = last_even_order > last_odd_order;
            // Chosen by a mask: written as a choice, this end compiles to
            // a jump.
            const auto even_mask = Key { 0 } - even_last;
            out[out.size() - 1 - k] = (last_even & even_mask) | (last_odd & ~even_mask);
            even_end -= even_last;
            odd_end -= !even_last;
        }
        // A chain of odd length keeps one key for the middle, from
        // whichever side has one left.
        if (out.size() % 2 == 1)
            out[half] = e < even_end ? even[e] : odd[o];
    }
}

template <typename Key>
void sort_by_passes(std::span<const std::uint32_t> ranks, std::vector<std::uint32_t>& order)
{
    // A pass of the sort as written is a stable sort of each of its chains.
    // Each pass reads one layout and writes the other.
    const auto count = ranks.size();
    Chains<Key> chains(count);
    Chains<Key> next(count);
    for (std::size_t k = 0; k < count; ++k)
        chains.keys()[k] = key_of<Key>(ranks[k], k);
    CountingPasses<Key> counting(ranks);
    for (auto gap = count / 2; gap > 0; gap /= 2) {
        if (chains.gap() == 2 * gap) {
            merge_pairs(chains, next);
        } else if (gap == 1) {
            counting.sort_table(chains, order);
            return;
        } else if (chains.gap() == 1) {
            sort_short_chains(chains, gap, next);
        } else {
            counting.sort_chains(chains, gap, next);
        }
        std::swap(chains, next);
    }
    for (std::size_t k = 0; k < count; ++k)
        order[k] = entry_of(chains.keys()[k]);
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
    std::vector<std::uint32_t> order(ranks.size());
    if (ranks.size() < 2)
        std::iota(order.begin(), order.end(), 0u);
    else if (ranks.size() <= MOST_FOR_NARROW_KEYS)
        sort_by_passes<std::uint32_t>(ranks, order);
    else
        sort_by_passes<std::uint64_t>(ranks, order);
    return order;
}

}
