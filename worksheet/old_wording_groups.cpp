#include "worksheet/old_wording_groups.h"

#include "update/wording_index.h"

#include <algorithm>
#include <string_view>

namespace worksheet {

namespace {

using update::INDEX_LIBELLES;
using update::NB_LIBELLES;

std::int32_t line_of(std::int32_t entry)
{
    return INDEX_LIBELLES[static_cast<std::size_t>(entry)].NUMERO_LIGNE;
}

std::uint32_t rank_of(std::int32_t entry)
{
    return update::index_ranks[static_cast<std::size_t>(entry)];
}

// Line numbers, each once, put in order by marking them: as many as the old
// file has wordings, faster than comparing them.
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

// The entries first to end - 1 of the sorted index hold one wording.
struct Group {
    std::int32_t first;
    std::int32_t end;
};

}

namespace {

// Equal wordings sit side by side in the sorted index, with equal ranks.
std::vector<Group> groups_of_index()
{
    std::vector<Group> groups;
    for (std::int32_t first = 1; first <= NB_LIBELLES;) {
        auto end = first + 1;
        while (end <= NB_LIBELLES && rank_of(end) == rank_of(first))
            ++end;
        groups.push_back({ first, end });
        first = end;
    }
    return groups;
}

}

OldWordingGroups groups_of_old_file()
{
    // The groups come from the sorted index, which a run may have left for
    // later.
    update::complete_index();
    const auto groups = groups_of_index();

    // Where the lookup of a repeated wording leads: into its group, or
    // elsewhere when the wording holds a run of apostrophes. Most wordings
    // are met once, and for them it does not matter.
    std::vector<std::string_view> repeated;
    for (const auto& group : groups)
        if (group.end - group.first > 1)
            repeated.push_back(INDEX_LIBELLES[static_cast<std::size_t>(group.first)].LIBELLE);
    std::vector<std::int32_t> looked_up(repeated.size());
    update::entries_for(repeated, looked_up);
    std::size_t next_repeated = 0;

    OldWordingGroups result;
    std::vector<std::int32_t> lines;
    // The groups' lines lie anywhere in the old file's table: the first
    // line of each is asked for from memory some groups ahead.
    constexpr std::size_t AHEAD = 8;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        if (g + AHEAD < groups.size())
            update::LIGNES_TRADUCTION.prefetch(line_of(groups[g + AHEAD].first) + 1);
        const auto [first, end] = groups[g];
        if (end - first == 1) {
            // Most wordings are met once: no lines to sort, no translations
            // to compare, whose bytes lie anywhere in the old file.
            if (!update::translation_of(first).empty())
                result.candidates.push_back(line_of(first));
            continue;
        }
        const auto entry_looked_up = looked_up[next_repeated++];
        const std::int32_t reached
            = entry_looked_up != 0 && rank_of(entry_looked_up) == rank_of(first) ? entry_looked_up : 0;

        lines.clear();
        bool differing = false;
        std::int32_t candidate = 0;
        for (auto entry = first; entry < end; ++entry) {
            lines.push_back(line_of(entry));
            const auto translation = update::translation_of(entry);
            differing = differing || translation != update::translation_of(first);
            if (!translation.empty() && (candidate == 0 || line_of(entry) < line_of(candidate)))
                candidate = entry;
        }
        if (reached != 0 && !update::translation_of(reached).empty())
            candidate = reached;
        std::sort(lines.begin(), lines.end());

        if (differing)
            result.conflicts.push_back({ lines, reached == 0 ? 0 : line_of(reached) });
        if (candidate != 0)
            result.candidates.push_back(line_of(candidate));
    }

    std::sort(result.conflicts.begin(), result.conflicts.end(),
        [](const auto& a, const auto& b) { return a.lines.front() < b.lines.front(); });
    sort_distinct_lines(result.candidates);
    return result;
}

std::vector<std::int32_t> unused_old_lines(const std::vector<bool>& found_lines)
{
    update::complete_index();
    std::vector<std::int32_t> unused;
    for (const auto [first, end] : groups_of_index()) {
        bool any_found = false;
        auto least_line = line_of(first);
        for (auto entry = first; entry < end; ++entry) {
            any_found = any_found || found_lines[static_cast<std::size_t>(line_of(entry))];
            least_line = std::min(least_line, line_of(entry));
        }
        if (!any_found)
            unused.push_back(least_line);
    }
    sort_distinct_lines(unused);
    return unused;
}

}
