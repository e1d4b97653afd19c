#pragma once

#include <cstdint>
#include <vector>

namespace worksheet {

// The old file's wordings as the report sees them, from the index of the
// last run: each group is one trimmed wording with all its lines. Line
// numbers are those of the wording lines in the old file.
struct OldWordingGroups {
    // The first line of each group that no skeleton wording found, in the
    // old file's order.
    std::vector<std::int32_t> unused;

    // A wording met more than once with translation lines that differ:
    // every line of it, in order, and the line that the lookup of that
    // wording gives, 0 when the lookup cannot reach the group.
    struct Conflict {
        std::vector<std::int32_t> lines;
        std::int32_t looked_up = 0;
    };
    // In the order of their first lines.
    std::vector<Conflict> conflicts;

    // One line per group with a non-empty translation, for suggestions: the
    // one the lookup gives when that one has a translation, else the first
    // that has one; in the old file's order.
    std::vector<std::int32_t> candidates;
};

// Only valid after a run that built an index. The groups with their
// conflicts and candidates, but no unused lines: what the old file alone
// tells, which may be worked out while a run still reads the skeleton.
OldWordingGroups groups_of_old_file();

// The unused lines, found_lines[l] telling whether the old wording on line
// l was found by a skeleton wording (slot 0 unused).
std::vector<std::int32_t> unused_old_lines(const std::vector<bool>& found_lines);

}
