#pragma once

#include "update/keyed_hash.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace update {

// Where the entries equal to a wording lie in the sorted index: entries
// first to last, both included.
struct EntryRun {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

// The distinct wordings of a sorted index by their keyed hash, each with its run
// of equal entries: one probe tells whether a key is among the wordings and
// where, so that a search can compare entry numbers with the run where it
// would compare the key with wordings.
class WordingRuns {
public:
    // The table is made in two steps, the first needing no ranks, so that
    // a run whose wordings never repeat can look them up without them.
    // First each distinct wording is held: wordings in any order, with
    // repeats, their views outliving the table's use, read in the order
    // given (the order of the text they view reads fastest). As its run for
    // now a wording has the place of its first occurrence in wordings
    // (first = that place, last = -1). Returns whether a wording occurs more
    // than once. Each build draws a fresh key unless given one; no key
    // changes what the table answers.
    bool hold(std::span<const std::string_view> wordings, const HashKey& key = drawn_hash_key());

    // Then every wording held gets its run of equal entries: text_ranks are
    // the ranks (see wording_ranks) of the wordings given to hold, in their
    // order; sorted_ranks those of entries 1, 2, ... of the sorted index.
    void place_runs(std::span<const std::uint32_t> text_ranks, std::span<const std::uint32_t> sorted_ranks);

    // The run of the wordings equal to key, or none.
    std::optional<EntryRun> run_of(std::string_view key) const;

    // runs[k] = run_of(keys[k]), for many keys at once: faster, as the reads
    // from memory of several keys overlap where one key waits for each.
    void runs_of(std::span<const std::string_view> keys, std::span<std::optional<EntryRun>> runs) const;

    void swap(WordingRuns& other) noexcept
    {
        m_slots.swap(other.m_slots);
        std::swap(m_key, other.m_key);
    }

private:
    std::optional<EntryRun> run_from(std::size_t place, std::uint64_t hash, std::string_view key) const;
    std::size_t next_place(std::size_t place) const { return place + 1 == m_slots.size() ? 0 : place + 1; }

    struct Slot {
        const char* bytes = nullptr; // nullptr: an empty slot
        std::uint32_t size = 0;
        std::uint32_t hash_bits = 0;
        EntryRun run;
    };

    std::uint64_t hash_of(std::string_view wording) const { return keyed_hash(m_key, wording); }

    std::vector<Slot> m_slots;
    HashKey m_key;
};

}
