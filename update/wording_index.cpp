#include "update/wording_index.h"

#include "text/blanks.h"
#include "text/compiler_builtins.h"
#include "text/line_split.h"
#include "update/shell_sort.h"
#include "update/wording_ranks.h"
#include "update/wording_runs.h"

#include <memory>
#include <optional>
#include <span>
#include <utility>

namespace update {

// Sized by each build to its entries: a process that indexes a small file
// never clears room for MAX_LIBELLES.
std::vector<LIBELLE_NUMERO_LIGNE> INDEX_LIBELLES;
std::int32_t NB_LIBELLES = 0;
std::array<std::int32_t, 257> DEBUT_PAR_CARACTERE {};
text::LineTable LIGNES_TRADUCTION;
std::unique_ptr<const text::InputText> TEXTE_TRADUCTION;
std::vector<std::uint32_t> index_ranks;

namespace {

// The distinct wordings of the index with their runs of entries.
WordingRuns wording_runs;

unsigned first_byte(std::string_view wording)
{
    return static_cast<unsigned char>(wording.front());
}

// Slot c gets the first entry whose wording starts with a byte >= c, from
// the first entry's byte to the last one's; every other slot keeps E. The
// first bytes come by line number from first_byte_of_line, filled while
// the text was read in order, rather than from the wordings themselves,
// which the sort has scattered over the text.
void fill_bucket_starts(std::int32_t count, const std::vector<unsigned char>& first_byte_of_line)
{
    auto first_byte_of_entry = [&](std::int32_t entry) -> unsigned {
        return first_byte_of_line[static_cast<std::size_t>(INDEX_LIBELLES[static_cast<std::size_t>(entry)].NUMERO_LIGNE)];
    };
    DEBUT_PAR_CARACTERE.fill(count);
    auto previous = first_byte_of_entry(1);
    DEBUT_PAR_CARACTERE[previous] = 1;
    for (std::int32_t j = 2; j <= count; ++j) {
        const auto byte = first_byte_of_entry(j);
        if (byte > previous) {
            for (auto slot = previous + 1; slot <= byte; ++slot)
                DEBUT_PAR_CARACTERE[slot] = j;
            previous = byte;
        }
    }
}

}

namespace {

// What the sort of the index needs, from the last build that found a
// wording until the sort is done: the wordings and their lines in the order
// of the text, which is the order every pass over them reads fastest, and
// the first byte of each wording by line.
struct WordingsToSort {
    std::vector<std::string_view> wordings;
    std::vector<std::int32_t> wording_lines;
    std::vector<unsigned char> first_byte_of_line;
};
std::optional<WordingsToSort> waiting_sort;
// The lines of the text that LIGNES_TRADUCTION holds.
int old_line_count = 0;

enum class Sorting { Now, WhenWordingsRepeat };

// The text back when no wording was found in it, so that the caller can
// say why; otherwise the empty text.
text::InputText build_index(text::InputText old_text, Sorting sorting)
{
    // The fresh tables view the new text; they replace the module's tables
    // only once something is indexed, as the old ones view the old text.
    // The text is held on the heap so that moving its owner never moves
    // the bytes the tables view.
    auto owned_text = std::make_unique<text::InputText>(std::move(old_text));
    static text::LineTable fresh_lines;
    int line_count = 0;
    text::DECOUPAGE_LIGNES(*owned_text, fresh_lines, line_count);

    const int pairs = line_count / 2;
    WordingsToSort to_sort;
    to_sort.wordings.reserve(static_cast<std::size_t>(pairs));
    to_sort.wording_lines.reserve(static_cast<std::size_t>(pairs));
    to_sort.first_byte_of_line.resize(static_cast<std::size_t>(line_count) + 1);
    for (int pair = 1; pair <= pairs; ++pair) {
        const int line = 2 * pair - 1;
        const auto wording = text::without_blanks(fresh_lines[line]);
        if (!wording.empty()) {
            to_sort.wordings.push_back(wording);
            to_sort.wording_lines.push_back(line);
            to_sort.first_byte_of_line[static_cast<std::size_t>(line)] = static_cast<unsigned char>(first_byte(wording));
        }
    }
    if (to_sort.wordings.empty()) {
        NB_LIBELLES = 0;
        return std::move(*owned_text);
    }

    WordingRuns fresh_runs;
    const bool repeats = fresh_runs.hold(to_sort.wordings);
    NB_LIBELLES = static_cast<std::int32_t>(to_sort.wordings.size());
    wording_runs.swap(fresh_runs);
    waiting_sort = std::move(to_sort);
    // Until the sort, the sorted tables are those of no text.
    INDEX_LIBELLES.clear();
    index_ranks.clear();
    LIGNES_TRADUCTION.swap(fresh_lines);
    old_line_count = line_count;
    TEXTE_TRADUCTION = std::move(owned_text);
    if (sorting == Sorting::Now || repeats)
        complete_index();
    return {};
}

}

void CONSTRUCTION_INDEX(text::Text old_text)
{
    (void)build_index(text::InputText(std::move(old_text)), Sorting::Now);
}

text::InputText build_index_sorting_later(text::InputText old_text)
{
    return build_index(std::move(old_text), Sorting::WhenWordingsRepeat);
}

bool some_wording_translated()
{
    // A translated file says so at its first pairs: the whole file is read
    // only when it has no translation.
    for (int line = 2; line <= old_line_count; line += 2)
        if (!LIGNES_TRADUCTION[line].empty() && !text::without_blanks(LIGNES_TRADUCTION[line - 1]).empty())
            return true;
    return false;
}

bool index_sorted()
{
    return !waiting_sort;
}

void complete_index()
{
    if (!waiting_sort)
        return;
    const auto& [wordings, wording_lines, first_byte_of_line] = *waiting_sort;
    const auto ranks = wording_ranks(wordings);
    const auto order = shell_sort_order(ranks);
    const auto count = static_cast<std::int32_t>(wordings.size());
    INDEX_LIBELLES.reserve(order.size() + 1);
    INDEX_LIBELLES.emplace_back();
    index_ranks.reserve(order.size() + 1);
    index_ranks.push_back(0);
    for (const auto wording : order) {
        INDEX_LIBELLES.push_back({ wordings[wording], wording_lines[wording] });
        index_ranks.push_back(ranks[wording]);
    }
    wording_runs.place_runs(ranks, { index_ranks.data() + 1, order.size() });
    fill_bucket_starts(count, first_byte_of_line);
    waiting_sort.reset();
}

namespace {

// The key as the lookup compares it: trimmed, runs of apostrophes shrunk.
// shrunk holds the bytes when they had to change.
std::string_view lookup_key(std::string_view wording, text::Text& shrunk)
{
    const auto trimmed = text::without_blanks(wording);
    if (!text::has_run_of(trimmed, '\''))
        return trimmed;
    shrunk = trimmed;
    text::SUPPRESSION_DOUBLONS(shrunk, '\'');
    return shrunk;
}

// The search inside the bucket of the key's first byte, probing as written.
// equals(entry) and greater(entry) compare an entry's wording with the key;
// an entry number outside 1 to NB_LIBELLES never equals it.
template <typename Equals, typename Greater>
std::int32_t probe(unsigned first_byte_of_key, Equals equals, Greater greater)
{
    auto equals_key = [&](std::int32_t entry) {
        return entry >= 1 && entry <= NB_LIBELLES && equals(entry);
    };
    std::int32_t lo = DEBUT_PAR_CARACTERE[first_byte_of_key];
    std::int32_t hi = DEBUT_PAR_CARACTERE[first_byte_of_key + 1];
    if (hi < lo)
        return 0;
    std::int32_t step = hi - lo;
    while (true) {
        if (step == 0)
            return equals_key(lo) ? lo : 0;
        const auto middle = lo + step;
        if (equals_key(middle))
            return middle;
        // lo <= middle <= hi <= NB_LIBELLES here, so the entry exists.
        if (greater(middle))
            hi = middle - 1;
        else
            lo = middle + 1;
        step = hi - lo == 1 ? 1 : (hi - lo) / 2;
    }
}

std::string_view wording_of(std::int32_t entry)
{
    return INDEX_LIBELLES[static_cast<std::size_t>(entry)].LIBELLE;
}

// The entry found for a key in a given run of equal entries, or none: in
// the sorted index an entry equals the key inside its run and is greater
// after it, so comparing entry numbers with the run probes as comparing
// wordings would.
std::int32_t entry_in_run(std::string_view key, const std::optional<EntryRun>& run)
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
        first_byte(key), [&](std::int32_t entry) { return entry >= run->first && entry <= run->last; },
        [&](std::int32_t entry) { return entry > run->last; });
}

}

std::int32_t entry_for(std::string_view wording)
{
    complete_index();
    text::Text shrunk;
    const auto key = lookup_key(wording, shrunk);
    if (key.empty())
        return 0;
    return entry_in_run(key, wording_runs.run_of(key));
}

namespace {

// Calls each(k, key, run) for every wording, with its key and what the
// table of distinct wordings holds for it (none for an empty key), many
// wordings at a time.
template <typename Each>
void look_up_together(std::span<const std::string_view> wordings, Each each)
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
        wording_runs.runs_of({ keys, count }, { runs, count });
        for (std::size_t k = 0; k < count; ++k)
            each(first + k, keys[k], keys[k].empty() ? std::nullopt : runs[k]);
    }
}

}

void entries_for(std::span<const std::string_view> wordings, std::span<std::int32_t> entries)
{
    complete_index();
    look_up_together(wordings, [&](std::size_t k, std::string_view key, const std::optional<EntryRun>& run) {
        entries[k] = entry_in_run(key, run);
    });
}

void old_lines_for(std::span<const std::string_view> wordings, std::span<std::int32_t> lines)
{
    if (index_sorted()) {
        entries_for(wordings, lines);
        for (auto& line : lines)
            if (line != 0)
                line = INDEX_LIBELLES[static_cast<std::size_t>(line)].NUMERO_LIGNE;
        return;
    }
    // The sort waits only when no wording repeats: then a key equals at
    // most one wording, which the search finds whatever the order of the
    // index, and the table holds where that wording lies.
    const auto& wording_lines = waiting_sort->wording_lines;
    look_up_together(wordings, [&](std::size_t k, std::string_view, const std::optional<EntryRun>& held) {
        lines[k] = held ? wording_lines[static_cast<std::size_t>(held->first)] : 0;
    });
}

std::int32_t entry_for_by_wordings(std::string_view wording)
{
    complete_index();
    text::Text shrunk;
    const auto key = lookup_key(wording, shrunk);
    if (key.empty())
        return 0;
    return probe(
        first_byte(key), [&](std::int32_t entry) { return wording_of(entry) == key; },
        [&](std::int32_t entry) { return wording_of(entry) > key; });
}

std::string_view translation_of(std::int32_t entry)
{
    return LIGNES_TRADUCTION[INDEX_LIBELLES[static_cast<std::size_t>(entry)].NUMERO_LIGNE + 1];
}

std::string_view translation_at(std::int32_t wording_line)
{
    return LIGNES_TRADUCTION[wording_line + 1];
}

text::Text RECHERCHE_TRADUCTION(std::string_view wording)
{
    const auto entry = entry_for(wording);
    return entry == 0 ? text::Text() : text::Text(translation_of(entry));
}

}
