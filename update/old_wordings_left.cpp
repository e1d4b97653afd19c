#include "update/old_wordings_left.h"

#include <algorithm>
#include <cassert>
#include <string_view>

namespace update {

void sort_distinct_lines(std::vector<std::int32_t>& lines)
{
    if (lines.empty())
        return;
    std::vector<bool> marked(static_cast<std::size_t>(*std::max_element(lines.begin(), lines.end())) + 1);
    for (const auto line : lines)
        marked[static_cast<std::size_t>(line)] = true;
    lines.clear();
    for (std::size_t line = 0; line < marked.size(); ++line)
        if (marked[line])
            lines.push_back(static_cast<std::int32_t>(line));
}

namespace {

// A group is found when the lookup of any of its lines' wording found
// one: all its wordings are equal, so each finds one of them.
bool any_found(const WordingIndex& index, WordingGroup group, const std::vector<bool>& found_lines)
{
    for (auto entry = group.first; entry < group.end; ++entry)
        if (found_lines[static_cast<std::size_t>(index.line_of(entry))])
            return true;
    return false;
}

// A wording met once reads no translation: the old text is large, and
// each read of it is a trip to memory.
bool translations_differ(const WordingIndex& index, WordingGroup group)
{
    for (auto entry = group.first + 1; entry < group.end; ++entry)
        if (index.translation_of(entry) != index.translation_of(group.first))
            return true;
    return false;
}

std::int32_t least_line(const WordingIndex& index, WordingGroup group)
{
    auto least = index.line_of(group.first);
    for (auto entry = group.first + 1; entry < group.end; ++entry)
        least = std::min(least, index.line_of(entry));
    return least;
}

// Each conflicting group's lines and where the lookup of its wording
// leads: into the group, or elsewhere when the wording holds a run of
// apostrophes.
std::vector<OldWordingsLeft::Conflict> conflicts_of(const WordingIndex& index, const std::vector<WordingGroup>& groups)
{
    std::vector<std::string_view> wordings(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g)
        wordings[g] = index.wording_of(groups[g].first);
    std::vector<std::int32_t> looked_up(groups.size());
    index.entries_for(wordings, looked_up);

    std::vector<OldWordingsLeft::Conflict> conflicts(groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const auto [first, end] = groups[g];
        auto& conflict = conflicts[g];
        for (auto entry = first; entry < end; ++entry)
            conflict.lines.push_back(index.line_of(entry));
        std::sort(conflict.lines.begin(), conflict.lines.end());
        const auto reached = looked_up[g];
        if (reached != 0 && index.rank_of(reached) == index.rank_of(first))
            conflict.looked_up = index.line_of(reached);
    }
    std::sort(conflicts.begin(), conflicts.end(),
        [](const auto& a, const auto& b) { return a.lines.front() < b.lines.front(); });
    return conflicts;
}

}

OldWordingsLeft old_wordings_left(
    const WordingIndex& index, const std::vector<bool>& found_lines, int distinct_found, Listing listing)
{
    OldWordingsLeft left;
    const bool listed = listing == Listing::Lines;
    assert(!listed || index.index_sorted());
    // When the sort was left for later no wording repeats: each wording
    // found is one distinct wording.
    if (!index.index_sorted()) {
        left.unused_count = index.NB_LIBELLES() - distinct_found;
        return left;
    }
    std::vector<WordingGroup> conflicting;
    for_each_group(index, [&](WordingGroup group) {
        if (!any_found(index, group, found_lines)) {
            ++left.unused_count;
            if (listed)
                left.unused.push_back(least_line(index, group));
        }
        if (group.end - group.first > 1 && translations_differ(index, group)) {
            ++left.conflicting_count;
            if (listed)
                conflicting.push_back(group);
        }
    });
    if (listed) {
        sort_distinct_lines(left.unused);
        left.conflicts = conflicts_of(index, conflicting);
    }
    return left;
}

}
