#pragma once

#include "update/wording_index.h"

#include <cstdint>
#include <vector>

namespace update {

// What became of the old file's wordings in a run: each group of equal
// wordings (one trimmed wording with all its lines) that no skeleton
// wording found, and each that repeats with translation lines that differ.
struct OldWordingsLeft {
    int unused_count = 0;
    int conflicting_count = 0;

    // Only when listed: the first line of each unused group, in the old
    // file's order.
    std::vector<std::int32_t> unused;

    // Only when listed, in the order of their first lines: every line of a
    // conflicting group, in order, and the line that the lookup of its
    // wording gives, 0 when the lookup cannot reach the group (its wording
    // holds a run of apostrophes).
    struct Conflict {
        std::vector<std::int32_t> lines;
        std::int32_t looked_up = 0;
    };
    std::vector<Conflict> conflicts;
};

enum class Listing { CountsOnly, Lines };

// found_lines[l] tells whether the old wording on line l was found by a
// skeleton wording (slot 0 unused), distinct_found how many lines are so
// marked. Listing the lines needs a sorted index; the counts do not.
OldWordingsLeft old_wordings_left(
    const WordingIndex& index, const std::vector<bool>& found_lines, int distinct_found, Listing listing);

// The entries first to end - 1 of a sorted index hold one wording: equal
// wordings sit side by side, with equal ranks.
struct WordingGroup {
    std::int32_t first;
    std::int32_t end;
};

// Calls each(group) for every group of a sorted index, in the index's
// order.
template <typename Each>
void for_each_group(const WordingIndex& index, Each each)
{
    const auto count = index.NB_LIBELLES();
    for (std::int32_t first = 1; first <= count;) {
        const auto rank = index.rank_of(first);
        auto end = first + 1;
        while (end <= count && index.rank_of(end) == rank)
            ++end;
        each(WordingGroup { first, end });
        first = end;
    }
}

// Line numbers, each once, put in order by marking them: as many as the old
// file has wordings, faster than comparing them.
void sort_distinct_lines(std::vector<std::int32_t>& lines);

}
