#include "worksheet/suggestion_candidates.h"

#include "update/old_wordings_left.h"

#include <string_view>

namespace worksheet {

namespace {

// Where the lookup of each repeated wording leads: into its group, or
// elsewhere when the wording holds a run of apostrophes. Most wordings are
// met once, and for them it does not matter.
std::vector<std::int32_t> entries_reached(const update::WordingIndex& index, const std::vector<update::WordingGroup>& repeated)
{
    std::vector<std::string_view> wordings(repeated.size());
    for (std::size_t g = 0; g < repeated.size(); ++g)
        wordings[g] = index.wording_of(repeated[g].first);
    std::vector<std::int32_t> looked_up(repeated.size());
    index.entries_for(wordings, looked_up);
    for (std::size_t g = 0; g < repeated.size(); ++g)
        if (looked_up[g] != 0 && index.rank_of(looked_up[g]) != index.rank_of(repeated[g].first))
            looked_up[g] = 0;
    return looked_up;
}

// The candidate of a repeated wording's group, 0 for none.
std::int32_t candidate_of(const update::WordingIndex& index, update::WordingGroup group, std::int32_t reached)
{
    if (reached != 0 && !index.translation_of(reached).empty())
        return reached;
    std::int32_t candidate = 0;
    for (auto entry = group.first; entry < group.end; ++entry)
        if (!index.translation_of(entry).empty()
            && (candidate == 0 || index.line_of(entry) < index.line_of(candidate)))
            candidate = entry;
    return candidate;
}

}

std::vector<std::int32_t> suggestion_candidates(const update::WordingIndex& index)
{
    std::vector<update::WordingGroup> groups;
    std::vector<update::WordingGroup> repeated;
    update::for_each_group(index, [&](update::WordingGroup group) {
        groups.push_back(group);
        if (group.end - group.first > 1)
            repeated.push_back(group);
    });
    const auto reached = entries_reached(index, repeated);
    std::size_t next_repeated = 0;

    std::vector<std::int32_t> candidates;
    // The groups' lines lie anywhere in the old file's table: the first
    // line of each is asked for from memory some groups ahead.
    constexpr std::size_t AHEAD = 8;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g + AHEAD < groups.size())
            index.LIGNES_TRADUCTION().prefetch(index.line_of(groups[g + AHEAD].first) + 1);
        const auto group = groups[g];
        // Most wordings are met once: no translations to compare, whose
        // bytes lie anywhere in the old file.
        const auto candidate = group.end - group.first == 1
            ? (index.translation_of(group.first).empty() ? 0 : group.first)
            : candidate_of(index, group, reached[next_repeated++]);
        if (candidate != 0)
            candidates.push_back(index.line_of(candidate));
    }
    update::sort_distinct_lines(candidates);
    return candidates;
}

}
