#include "update/update_run.h"

#include "files/file_layer.h"
#include "files/heap_pages.h"
#include "files/whole_file.h"
#include "text/error_box.h"
#include "text/line_split.h"
#include "text/range_failure.h"
#include "update/index_built_hook.h"
#include "update/input_warnings.h"
#include "update/legacy_spelling.h"
#include "update/progress_indicator.h"
#include "update/run_names.h"
#include "update/wording_index.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace update {

text::LineTable LIGNES_SQUELETTE;
std::unique_ptr<const text::InputText> TEXTE_SQUELETTE;
RunSummary last_run_summary;
std::vector<std::int32_t> skeleton_old_lines;

namespace {

// Reads an input of the run. After a failed open or read the user is also
// told the file is not there; a file refused for what it holds is there,
// and its refusal has already said what is wrong.
bool read_input(const text::Text& name, text::InputText& text)
{
    const auto result = read_run_input(name, text);
    if (result.flag != text::SUCCESS && !result.content_refused)
        text::show_error("No presence of the file / Pas de présence du fichier " + name);
    return result.flag == text::SUCCESS;
}

// Replacing an input by the new file, through a link or as a second name
// of it, would lose the input before the translator has seen the result.
bool new_file_is_an_input()
{
    const struct {
        const text::Text& name;
        const char* what;
    } inputs[] = {
        { NOM_TRADUCTION, "it is the old file / c'est l'ancien fichier" },
        { NOM_SQUELETTE, "it is the skeleton / c'est le squelette" },
    };
    for (const auto& input : inputs)
        if (files::file_layer().same_file(NOM_NOUVEAU, resolved_input_path(input.name))) {
            text::show_error(
                "Impossible d'ouvrir le fichier " + NOM_NOUVEAU + " en écriture. — " + std::string(input.what));
            return true;
        }
    return false;
}

bool has_bare_line_feed(std::string_view text)
{
    if (text.empty())
        return false;
    if (text[0] == '\n')
        return true;
    // One plain pass, block by block, that the compiler turns into vector
    // instructions: a file of CR LF pairs has a line feed every line, too
    // many for a search call each.
    constexpr std::size_t BLOCK = 4096;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t first = 1; first < text.size(); first += BLOCK) {
        const auto end = std::min(text.size(), first + BLOCK);
        unsigned char bare = 0;
        for (auto k = first; k < end; ++k)
            bare |= (bytes[k] == '\n') & (bytes[k - 1] != '\r');
        if (bare)
            return true;
    }
    return false;
}

// A file saved with LF line ends is one long line; the user is told how to
// mend it.
constexpr std::string_view LINE_FEEDS_ALONE = " (lines ended by LF alone: save it with CR LF line ends / "
                                              "lignes terminées par LF seul : enregistrez-le avec des fins de ligne CR LF)";

void show_pairless(const text::Text& name, std::string_view skeleton)
{
    auto message = "No pair of lines in the skeleton / Aucune paire de lignes dans le squelette " + name;
    if (has_bare_line_feed(skeleton))
        message += LINE_FEEDS_ALONE;
    text::show_error(message);
}

// An old file without a wording: which file, and why when it can tell.
void show_without_wordings(const text::Text& name, std::string_view old_text)
{
    auto message = "Interpretable file empty / Fichier interprétable vide — " + name;
    if (has_bare_line_feed(old_text))
        message += LINE_FEEDS_ALONE;
    text::show_error(message);
}

// Counts the distinct old wordings that no lookup found and those repeated
// with translation lines that differ, found_lines marking the lines of the
// old wordings found. When the sort was left for later no wording repeats:
// each wording found is one distinct wording. Otherwise equal wordings sit
// side by side in the sorted index, with equal ranks.
void count_old_wordings(const std::vector<bool>& found_lines, int distinct_found, RunSummary& summary)
{
    if (!index_sorted()) {
        summary.unused_old_wordings = NB_LIBELLES - distinct_found;
        return;
    }
    auto line_of = [](std::int32_t entry) { return INDEX_LIBELLES[static_cast<std::size_t>(entry)].NUMERO_LIGNE; };
    for (std::int32_t first = 1; first <= NB_LIBELLES;) {
        const auto rank = index_ranks[static_cast<std::size_t>(first)];
        auto end = first;
        bool any_found = false;
        bool differing = false;
        while (end <= NB_LIBELLES && index_ranks[static_cast<std::size_t>(end)] == rank) {
            any_found = any_found || found_lines[static_cast<std::size_t>(line_of(end))];
            // A wording met once reads no translation: the old text is
            // large, and each read of it is a trip to memory.
            differing = differing || (end != first && translation_of(end) != translation_of(first));
            ++end;
        }
        if (!any_found)
            ++summary.unused_old_wordings;
        if (differing)
            ++summary.conflicting_duplicates;
        first = end;
    }
}

// The new file, written from where its lines already lie: each skeleton
// wording line as read, CR LF, its translation, CR LF.
class NewFilePieces final : public text::Pieces {
public:
    NewFilePieces(const std::vector<std::string_view>& translations, std::size_t total_size)
        : m_translations(translations)
        , m_total_size(total_size)
    {
    }

    std::size_t count() const override { return 4 * m_translations.size(); }
    std::size_t total_size() const override { return m_total_size; }

    std::string_view piece(std::size_t index) const override
    {
        const auto pair = index / 4;
        switch (index % 4) {
        case 0:
            return LIGNES_SQUELETTE[static_cast<int>(2 * pair + 1)];
        case 2:
            return m_translations[pair];
        default:
            return "\r\n";
        }
    }

private:
    const std::vector<std::string_view>& m_translations;
    std::size_t m_total_size;
};

}

void MISE_A_JOUR()
{
    last_run_summary = {};
    skeleton_old_lines.clear();

    if (new_file_is_an_input())
        return;
    auto skeleton = std::make_unique<text::InputText>();
    if (!read_input(NOM_SQUELETTE, *skeleton))
        return;
    text::InputText old_text;
    if (!read_input(NOM_TRADUCTION, old_text))
        return;

    text::InputText unindexed;
    try {
        // The index, sorted only if a wording repeats: without a report
        // nothing else reads the sorted order.
        unindexed = build_index_sorting_later(std::move(old_text));
    } catch (text::RangeFailure& failure) {
        failure.set_file_name(NOM_TRADUCTION);
        throw;
    }
    if (NB_LIBELLES == 0) {
        show_without_wordings(NOM_TRADUCTION, unindexed);
        return;
    }

    tell_index_built();

    // The index is the run's large block, with the texts; what follows is smaller, and large pages
    // would hold more memory than it uses.
    files::stop_growing_heap_in_large_pages();

    // The table views the text, so the text takes its place first.
    TEXTE_SQUELETTE = std::move(skeleton);
    int line_count = 0;
    try {
        text::DECOUPAGE_LIGNES(*TEXTE_SQUELETTE, LIGNES_SQUELETTE, line_count);
    } catch (text::RangeFailure& failure) {
        failure.set_file_name(NOM_SQUELETTE);
        throw;
    }
    // Without a pair the new file would be empty: refused rather than
    // emptying an earlier one and calling that a success.
    if (line_count < 2) {
        show_pairless(NOM_SQUELETTE, *TEXTE_SQUELETTE);
        return;
    }

    show_in_progress(true);

    const int pairs = line_count / 2;
    std::vector<std::string_view> wordings(static_cast<std::size_t>(pairs));
    for (int pair = 1; pair <= pairs; ++pair)
        wordings[static_cast<std::size_t>(pair - 1)] = LIGNES_SQUELETTE[2 * pair - 1];
    std::vector<std::int32_t> old_lines(wordings.size());
    old_lines_for(wordings, old_lines);

    // The translations take the place of the wordings looked up: one large
    // vector fewer for the memory to supply.
    std::vector<bool> found_lines(static_cast<std::size_t>(text::MAX_LIGNES) + 1);
    int distinct_found = 0;
    auto translations = std::move(wordings);
    int carried = 0;
    std::size_t new_file_size = 0;
    // The lines found lie anywhere in the old file's table: each is asked
    // for from memory some pairs ahead.
    constexpr std::size_t AHEAD = 8;
    for (std::size_t pair = 0; pair < translations.size(); ++pair) {
        if (pair + AHEAD < old_lines.size() && old_lines[pair + AHEAD] != 0)
            LIGNES_TRADUCTION.prefetch(old_lines[pair + AHEAD] + 1);
        const auto line = old_lines[pair];
        translations[pair] = line == 0 ? std::string_view() : translation_at(line);
        if (line != 0 && !found_lines[static_cast<std::size_t>(line)]) {
            found_lines[static_cast<std::size_t>(line)] = true;
            ++distinct_found;
        }
        if (!translations[pair].empty())
            ++carried;
        new_file_size += LIGNES_SQUELETTE[static_cast<int>(2 * pair + 1)].size() + translations[pair].size() + 4;
    }

    auto& summary = last_run_summary;
    summary.merged = true;
    summary.pairs_written = pairs;
    summary.translations_carried = carried;
    summary.unpaired_last_wording = line_count % 2 == 1 && !LIGNES_SQUELETTE[line_count].empty();
    summary.bare_line_feed = has_bare_line_feed(*TEXTE_SQUELETTE);
    count_old_wordings(found_lines, distinct_found, summary);
    note_input_warnings(*TEXTE_SQUELETTE, *TEXTE_TRADUCTION, summary);
    note_suspicious_inputs(LIGNES_SQUELETTE, pairs, summary);
    skeleton_old_lines = std::move(old_lines);

    summary.written = files::write_pieces_keeping_earlier(NOM_NOUVEAU, NewFilePieces(translations, new_file_size),
                          summary.kept_earlier_as)
        == text::SUCCESS;

    show_in_progress(false);
}

}
