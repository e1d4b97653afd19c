#include "update/update_run.h"

#include "files/file_layer.h"
#include "files/heap_pages.h"
#include "files/whole_file.h"
#include "text/error_box.h"
#include "text/line_split.h"
#include "text/range_failure.h"
#include "update/input_warnings.h"
#include "update/legacy_spelling.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>
#include <vector>

namespace update {

namespace {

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

// The new file, written from where its lines already lie: each skeleton
// wording line as read, CR LF, its translation, CR LF.
class NewFilePieces final : public text::Pieces {
public:
    NewFilePieces(const text::LineTable& skeleton_lines, const std::vector<std::string_view>& translations,
        std::size_t total_size)
        : m_skeleton_lines(skeleton_lines)
        , m_translations(translations)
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
            return m_skeleton_lines[static_cast<int>(2 * pair + 1)];
        case 2:
            return m_translations[pair];
        default:
            return "\r\n";
        }
    }

private:
    const text::LineTable& m_skeleton_lines;
    const std::vector<std::string_view>& m_translations;
    std::size_t m_total_size;
};

}

Run::Run(RunInputs inputs)
    : m_inputs(std::move(inputs))
{
}

void Run::MISE_A_JOUR(const RunHooks& hooks)
{
    if (m_started)
        throw std::logic_error("a run that was already run");
    m_started = true;
    const HooksInUse in_use(hooks);
    if (new_file_is_an_input())
        return;
    auto skeleton = std::make_unique<text::InputText>();
    text::InputText old_text;
    if (!read_inputs(*skeleton, old_text))
        return;
    if (!build_index(std::move(old_text)))
        return;
    if (hooks.index_built) {
        // Complete before anyone else reads it: from then on the run and
        // the notice's work only read it.
        m_index.complete_index();
        hooks.index_built(m_index);
    }
    // The index is the run's large block, with the texts; what follows is
    // smaller, and large pages would hold more memory than it uses.
    files::stop_growing_heap_in_large_pages();
    if (!split_skeleton(std::move(skeleton)))
        return;

    hooks.show_in_progress(true);
    const auto merge = look_up_translations();
    note_findings(merge);
    write_new_file(merge);
    hooks.show_in_progress(false);
}

// Replacing an input by the new file, through a link or as a second name
// of it, would lose the input before the translator has seen the result.
bool Run::new_file_is_an_input() const
{
    const struct {
        const text::Text& name;
        const char* what;
    } inputs[] = {
        { m_inputs.NOM_TRADUCTION, "it is the old file / c'est l'ancien fichier" },
        { m_inputs.NOM_SQUELETTE, "it is the skeleton / c'est le squelette" },
    };
    for (const auto& input : inputs)
        if (files::file_layer().same_file(
                m_inputs.folder, m_inputs.NOM_NOUVEAU, resolved_input_path(m_inputs.folder, input.name))) {
            text::show_error("Impossible d'ouvrir le fichier " + m_inputs.NOM_NOUVEAU + " en écriture. — "
                + std::string(input.what));
            return true;
        }
    return false;
}

// The skeleton, then the old file. After a failed open or read the user is
// also told the file is not there; a file refused for what it holds is
// there, and its refusal has already said what is wrong.
bool Run::read_inputs(text::InputText& skeleton, text::InputText& old_text) const
{
    auto read = [this](const text::Text& name, text::InputText& text) {
        const auto result = read_run_input(m_inputs.folder, name, text);
        if (result.flag != text::SUCCESS && !result.content_refused)
            text::show_error("No presence of the file / Pas de présence du fichier " + name);
        return result.flag == text::SUCCESS;
    };
    return read(m_inputs.NOM_SQUELETTE, skeleton) && read(m_inputs.NOM_TRADUCTION, old_text);
}

// Sorted at once only for a report or when a wording repeats: the run
// itself reads no sorted order otherwise.
bool Run::build_index(text::InputText old_text)
{
    text::InputText unindexed;
    try {
        unindexed = m_index.build(std::move(old_text),
            m_inputs.for_report ? WordingIndex::Sorting::Now : WordingIndex::Sorting::WhenWordingsRepeat);
    } catch (text::RangeFailure& failure) {
        failure.set_file_name(m_inputs.NOM_TRADUCTION);
        throw;
    }
    if (m_index.NB_LIBELLES() == 0) {
        show_without_wordings(m_inputs.NOM_TRADUCTION, unindexed);
        return false;
    }
    return true;
}

bool Run::split_skeleton(std::unique_ptr<text::InputText> skeleton)
{
    // The table views the text, so the text takes its place first.
    m_skeleton = std::move(skeleton);
    try {
        text::DECOUPAGE_LIGNES(*m_skeleton, m_skeleton_lines, m_skeleton_line_count);
    } catch (text::RangeFailure& failure) {
        failure.set_file_name(m_inputs.NOM_SQUELETTE);
        throw;
    }
    // Without a pair the new file would be empty: refused rather than
    // emptying an earlier one and calling that a success.
    if (m_skeleton_line_count < 2) {
        show_pairless(m_inputs.NOM_SQUELETTE, *m_skeleton);
        return false;
    }
    return true;
}

// Each skeleton wording's old line, then its translation, the old lines
// found and the new file's size.
Run::Merge Run::look_up_translations()
{
    const int pairs = m_skeleton_line_count / 2;
    std::vector<std::string_view> wordings(static_cast<std::size_t>(pairs));
    for (int pair = 1; pair <= pairs; ++pair)
        wordings[static_cast<std::size_t>(pair - 1)] = m_skeleton_lines[2 * pair - 1];
    m_old_lines.resize(wordings.size());
    m_index.old_lines_for(wordings, m_old_lines);

    Merge merge;
    // The translations take the place of the wordings looked up: one large
    // vector fewer for the memory to supply.
    merge.translations = std::move(wordings);
    merge.found_lines.resize(static_cast<std::size_t>(text::MAX_LIGNES) + 1);
    const auto& old_lines = m_old_lines;
    auto& translations = merge.translations;
    // The lines found lie anywhere in the old file's table: each is asked
    // for from memory some pairs ahead.
    constexpr std::size_t AHEAD = 8;
    for (std::size_t pair = 0; pair < translations.size(); ++pair) {
        if (pair + AHEAD < old_lines.size() && old_lines[pair + AHEAD] != 0)
            m_index.LIGNES_TRADUCTION().prefetch(old_lines[pair + AHEAD] + 1);
        const auto line = old_lines[pair];
        translations[pair] = line == 0 ? std::string_view() : m_index.translation_at(line);
        if (line != 0 && !merge.found_lines[static_cast<std::size_t>(line)]) {
            merge.found_lines[static_cast<std::size_t>(line)] = true;
            ++merge.distinct_found;
        }
        if (!translations[pair].empty())
            ++merge.carried;
        merge.new_file_size
            += m_skeleton_lines[static_cast<int>(2 * pair + 1)].size() + translations[pair].size() + 4;
    }
    return merge;
}

void Run::note_findings(const Merge& merge)
{
    const int pairs = static_cast<int>(merge.translations.size());
    auto& summary = m_summary;
    summary.merged = true;
    summary.pairs_written = pairs;
    summary.translations_carried = merge.carried;
    summary.unpaired_last_wording
        = m_skeleton_line_count % 2 == 1 && !m_skeleton_lines[m_skeleton_line_count].empty();
    summary.bare_line_feed = has_bare_line_feed(*m_skeleton);
    m_left = update::old_wordings_left(m_index, merge.found_lines, merge.distinct_found,
        m_inputs.for_report ? Listing::Lines : Listing::CountsOnly);
    summary.unused_old_wordings = m_left.unused_count;
    summary.conflicting_duplicates = m_left.conflicting_count;
    note_input_warnings(m_inputs, *m_skeleton, m_index.TEXTE_TRADUCTION(), summary);
    note_suspicious_inputs(m_index, m_skeleton_lines, pairs, summary);
}

void Run::write_new_file(const Merge& merge)
{
    m_summary.written = files::write_pieces_keeping_earlier(m_inputs.folder, m_inputs.NOM_NOUVEAU,
                            NewFilePieces(m_skeleton_lines, merge.translations, merge.new_file_size),
                            m_summary.kept_earlier_as)
        == text::SUCCESS;
}

}
