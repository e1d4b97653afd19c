#include "update/wording_ranks.h"

#include "text/compiler_builtins.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace update {

namespace {

// Wordings are sorted fifteen bytes at a time: each round sorts integers
// rather than comparing texts, which matters when thousands of wordings
// share their first words.
constexpr std::size_t CHUNK = 15;

// Fifteen bytes from some depth of a wording, big-endian, then how many of
// them the wording has (0 to 15). A wording that ends inside the chunk so
// sorts before any that goes on with the same bytes, whatever byte comes
// next, as a prefix does; equal chunks with a count below 15 mean equal
// wordings.
struct Chunk {
    std::uint64_t high;
    std::uint64_t low;

    friend bool operator==(const Chunk&, const Chunk&) = default;
    friend bool operator<(const Chunk& a, const Chunk& b)
    {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
    bool wording_goes_on() const { return (low & 0xFF) == CHUNK; }
};

std::uint64_t big_endian(const unsigned char* bytes)
{
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    if constexpr (std::endian::native == std::endian::little)
        word = text::builtins::byte_swap(word);
    return word;
}

Chunk chunk_at(std::string_view wording, std::size_t depth)
{
    const auto* data = reinterpret_cast<const unsigned char*>(wording.data());
    if (wording.size() >= depth + CHUNK + 1) {
        // Most chunks lie well inside their wording: two plain loads, the
        // sixteenth byte replaced by the count.
        return { big_endian(data + depth), (big_endian(data + depth + 8) & ~std::uint64_t(0xFF)) | CHUNK };
    }
    const auto left = wording.size() > depth ? std::min(wording.size() - depth, CHUNK) : 0;
    unsigned char bytes[16] = {};
    if (left > 0)
        std::memcpy(bytes, data + depth, left);
    bytes[15] = static_cast<unsigned char>(left);
    return { big_endian(bytes), big_endian(bytes + 8) };
}

// A slot carries its wording's place and length, so that reading a chunk
// costs one trip to memory rather than two.
struct Slot {
    Chunk chunk;
    const char* bytes;
    std::uint32_t size;
    std::uint32_t wording;
};

class RankSorter {
public:
    explicit RankSorter(std::span<const std::string_view> wordings)
        : m_slots(wordings.size())
        , m_same_as_previous(wordings.size(), false)
    {
        for (std::size_t k = 0; k < wordings.size(); ++k)
            m_slots[k] = { {}, wordings[k].data(), static_cast<std::uint32_t>(wordings[k].size()),
                static_cast<std::uint32_t>(k) };
    }

    std::vector<std::uint32_t> ranks()
    {
        sort_all();
        std::vector<std::uint32_t> ranks(m_slots.size());
        std::uint32_t rank = 0;
        for (std::size_t k = 0; k < m_slots.size(); ++k) {
            if (k > 0 && !m_same_as_previous[k])
                ++rank;
            ranks[m_slots[k].wording] = rank;
        }
        return ranks;
    }

private:
    // Slots first to end, whose wordings agree on their first depth bytes.
    struct Range {
        std::size_t first;
        std::size_t end;
        std::size_t depth;
    };

    // Ranges still to sort wait in a list rather than on the call stack:
    // two wordings that share a megabyte share some 70000 chunks. They are
    // taken a round at a time, so that the chunks of a round's many small
    // ranges are all asked for from memory ahead of their reading.
    void sort_all()
    {
        if (m_slots.size() < 2)
            return;
        std::vector<Range> round { { 0, m_slots.size(), 0 } };
        std::vector<Range> next_round;
        while (!round.empty()) {
            read_chunks(round);
            for (const auto& range : round)
                sort_by_chunk(range, next_round);
            round.swap(next_round);
            next_round.clear();
        }
    }

    // Each slot of the ranges gets the chunk at its range's depth. The
    // slots' wordings lie all over the text: the reads go a few slots
    // ahead, across the ends of ranges, which are mostly short.
    void read_chunks(const std::vector<Range>& ranges)
    {
        constexpr std::size_t AHEAD = 16;
        std::size_t ahead_range = 0;
        std::size_t ahead_slot = ranges.front().first;
        auto ask_ahead = [&] {
            if (ahead_range == ranges.size())
                return;
            const auto& slot = m_slots[ahead_slot];
            text::builtins::prefetch(slot.bytes + std::min<std::size_t>(ranges[ahead_range].depth, slot.size));
            if (++ahead_slot == ranges[ahead_range].end && ++ahead_range < ranges.size())
                ahead_slot = ranges[ahead_range].first;
        };
        for (std::size_t k = 0; k < AHEAD; ++k)
            ask_ahead();
        for (const auto& [first, end, depth] : ranges)
            for (auto k = first; k < end; ++k) {
                ask_ahead();
                m_slots[k].chunk = chunk_at({ m_slots[k].bytes, m_slots[k].size }, depth);
            }
    }

    // Sorts a range by the chunks read at its depth. Slots with equal
    // chunks are marked equal when their wordings end there, and otherwise
    // go to the next round as a range of the next depth.
    void sort_by_chunk(const Range& range, std::vector<Range>& next_round)
    {
        const auto [first, end, depth] = range;
        bool all_equal = true;
        for (auto k = first + 1; k < end && all_equal; ++k)
            all_equal = m_slots[k].chunk == m_slots[first].chunk;
        // Wordings that share a long beginning agree on whole chunks.
        if (all_equal && m_slots[first].chunk.wording_goes_on()) {
            next_round.push_back({ first, end, depth + CHUNK });
            return;
        }
        std::sort(m_slots.begin() + static_cast<std::ptrdiff_t>(first),
            m_slots.begin() + static_cast<std::ptrdiff_t>(end),
            [](const Slot& a, const Slot& b) { return a.chunk < b.chunk; });
        for (auto group = first; group < end;) {
            auto group_end = group + 1;
            while (group_end < end && m_slots[group_end].chunk == m_slots[group].chunk)
                ++group_end;
            if (group_end - group > 1) {
                if (m_slots[group].chunk.wording_goes_on()) {
                    next_round.push_back({ group, group_end, depth + CHUNK });
                } else {
                    for (auto k = group + 1; k < group_end; ++k)
                        m_same_as_previous[k] = true;
                }
            }
            group = group_end;
        }
    }

    std::vector<Slot> m_slots;
    std::vector<bool> m_same_as_previous;
};

}

std::vector<std::uint32_t> wording_ranks(std::span<const std::string_view> wordings)
{
    return RankSorter(wordings).ranks();
}

}
