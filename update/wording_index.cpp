#include "update/wording_index.h"

#include "text/blanks.h"
#include "text/compiler_builtins.h"
#include "text/line_split.h"
#include "update/shell_sort.h"
#include "update/wording_ranks.h"

#include <cassert>
#include <utility>

namespace update {

namespace {

unsigned first_byte(std::string_view wording)
{
    return static_cast<unsigned char>(wording.front());
}

}

text::InputText WordingIndex::build(text::InputText old_text, Sorting sorting)
{
    // The text is held on the heap so that moving its owner never moves
    // the bytes the tables view.
    auto owned_text = std::make_unique<text::InputText>(std::move(old_text));
    text::LineTable lines;
    int line_count = 0;
    text::DECOUPAGE_LIGNES(*owned_text, lines, line_count);

    const int pairs = line_count / 2;
    WordingsToSort to_sort;
    to_sort.wordings.reserve(static_cast<std::size_t>(pairs));
    to_sort.wording_lines.reserve(static_cast<std::size_t>(pairs));
    to_sort.first_byte_of_line.resize(static_cast<std::size_t>(line_count) + 1);
    for (int pair = 1; pair <= pairs; ++pair) {
        const int line = 2 * pair - 1;
        const auto wording = text::without_blanks(lines[line]);
        if (!wording.empty()) {
            to_sort.wordings.push_back(wording);
            to_sort.wording_lines.push_back(line);
            to_sort.first_byte_of_line[static_cast<std::size_t>(line)] = static_cast<unsigned char>(first_byte(wording));
        }
    }
    if (to_sort.wordings.empty()) {
        // Only the count changes: the other tables stay those of the last
        // build that found a wording, sorted.
        complete_index();
        m_count = 0;
        return std::move(*owned_text);
    }

    const bool repeats = m_runs.hold(to_sort.wordings);
    m_count = static_cast<std::int32_t>(to_sort.wordings.size());
    m_waiting_sort = std::move(to_sort);
    // Until the sort, the sorted tables are those of no text.
    m_entries.clear();
    m_ranks.clear();
    m_lines.swap(lines);
    m_line_count = line_count;
    m_text = std::move(owned_text);
    if (sorting == Sorting::Now || repeats)
        complete_index();
    return {};
}

bool WordingIndex::some_wording_translated() const
{
    // A translated file says so at its first pairs: the whole file is read
    // only when it has no translation.
    for (int line = 2; line <= m_line_count; line += 2)
        if (!m_lines[line].empty() && !text::without_blanks(m_lines[line - 1]).empty())
            return true;
    return false;
}

// Slot c gets the first entry whose wording starts with a byte >= c, from
// the first entry's byte to the last one's; every other slot keeps E. The
// first bytes come by line number from first_byte_of_line, filled while
// the text was read in order, rather than from the wordings themselves,
// which the sort has scattered over the text.
void WordingIndex::fill_bucket_starts(const std::vector<unsigned char>& first_byte_of_line)
{
    auto first_byte_of_entry
        = [&](std::int32_t entry) -> unsigned { return first_byte_of_line[static_cast<std::size_t>(line_of(entry))]; };
    m_bucket_starts.fill(m_count);
    auto previous = first_byte_of_entry(1);
    m_bucket_starts[previous] = 1;
    for (std::int32_t j = 2; j <= m_count; ++j) {
        const auto byte = first_byte_of_entry(j);
        if (byte > previous) {
            for (auto slot = previous + 1; slot <= byte; ++slot)
                m_bucket_starts[slot] = j;
            previous = byte;
        }
    }
}

void WordingIndex::complete_index()
{
    if (!m_waiting_sort)
        return;
    const auto& [wordings, wording_lines, first_byte_of_line] = *m_waiting_sort;
    const auto ranks = wording_ranks(wordings);
    const auto order = shell_sort_order(ranks);
    m_entries.reserve(order.size() + 1);
    m_entries.emplace_back();
    m_ranks.reserve(order.size() + 1);
    m_ranks.push_back(0);
    for (const auto wording : order) {
        m_entries.push_back({ wordings[wording], wording_lines[wording] });
        m_ranks.push_back(ranks[wording]);
    }
    m_runs.place_runs(ranks, { m_ranks.data() + 1, order.size() });
    fill_bucket_starts(first_byte_of_line);
    m_waiting_sort.reset();
}

std::string_view lookup_key(std::string_view wording, text::Text& shrunk)
{
    const auto trimmed = text::without_blanks(wording);
    if (!text::has_run_of(trimmed, '\''))
        return trimmed;
    shrunk = trimmed;
    text::SUPPRESSION_DOUBLONS(shrunk, '\'');
    return shrunk;
}

// The entry found for a key in a given run of equal entries, or none: in
// the sorted index an entry equals the key inside its run and is greater
// after it, so comparing entry numbers with the run probes as comparing
// wordings would.
std::int32_t WordingIndex::entry_in_run(std::string_view key, const std::optional<EntryRun>& run) const
{
    // A key that equals no wording is never found, whatever the probes.
    if (!run)
        return 0;
    // Every probe keeps a key that is in the index between lo and hi, so it
    // is always found; when a single entry equals it, that entry is the
    // answer whatever the probes. Only repeated wordings need them, to tell
    // which of the equal entries the search meets first.
    if (run->first == run->last)
        return run->first;
    return probe(
        *this, first_byte(key), [&](std::int32_t entry) { return entry >= run->first && entry <= run->last; },
        [&](std::int32_t entry) { return entry > run->last; });
}

std::int32_t WordingIndex::entry_for(std::string_view wording) const
{
    assert(index_sorted());
    text::Text shrunk;
    const auto key = lookup_key(wording, shrunk);
    if (key.empty())
        return 0;
    return entry_in_run(key, m_runs.run_of(key));
}

namespace {

// Calls each(k, key, run) for every wording, with its key and what the
// table of distinct wordings holds for it (none for an empty key), many
// wordings at a time.
template <typename Each>
void look_up_together(const WordingRuns& table, std::span<const std::string_view> wordings, Each each)
{
    constexpr std::size_t GROUP = 256;
    text::Text shrunk[GROUP];
    std::string_view keys[GROUP];
    std::optional<EntryRun> runs[GROUP];
    for (std::size_t first = 0; first < wordings.size(); first += GROUP) {
        const auto count = std::min(GROUP, wordings.size() - first);
        // The wordings lie far apart in a large text: each is asked for
        // from memory a few wordings ahead of its turn.
        constexpr std::size_t AHEAD = 8;
        for (std::size_t k = 0; k < count; ++k) {
            if (first + k + AHEAD < wordings.size()) {
                const auto ahead = wordings[first + k + AHEAD];
                for (std::size_t line = 0; line < ahead.size(); line += 64)
                    text::builtins::prefetch(ahead.data() + line);
            }
            keys[k] = lookup_key(wordings[first + k], shrunk[k]);
        }
        table.runs_of({ keys, count }, { runs, count });
        for (std::size_t k = 0; k < count; ++k)
            each(first + k, keys[k], keys[k].empty() ? std::nullopt : runs[k]);
    }
}

}

void WordingIndex::entries_for(std::span<const std::string_view> wordings, std::span<std::int32_t> entries) const
{
    assert(index_sorted());
    look_up_together(m_runs, wordings, [&](std::size_t k, std::string_view key, const std::optional<EntryRun>& run) {
        entries[k] = entry_in_run(key, run);
    });
}

void WordingIndex::old_lines_for(std::span<const std::string_view> wordings, std::span<std::int32_t> lines) const
{
    if (index_sorted()) {
        entries_for(wordings, lines);
        for (auto& line : lines)
            if (line != 0)
                line = line_of(line);
        return;
    }
    // The sort waits only when no wording repeats: then a key equals at
    // most one wording, which the search finds whatever the order of the
    // index, and the table holds where that wording lies.
    const auto& wording_lines = m_waiting_sort->wording_lines;
    look_up_together(m_runs, wordings, [&](std::size_t k, std::string_view, const std::optional<EntryRun>& held) {
        lines[k] = held ? wording_lines[static_cast<std::size_t>(held->first)] : 0;
    });
}

text::Text WordingIndex::RECHERCHE_TRADUCTION(std::string_view wording) const
{
    const auto entry = entry_for(wording);
    return entry == 0 ? text::Text() : text::Text(translation_of(entry));
}

}
