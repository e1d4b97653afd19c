#pragma once

#include "text/input_text.h"
#include "text/line_table.h"
#include "text/text.h"
#include "update/old_wordings_left.h"
#include "update/run_hooks.h"
#include "update/run_names.h"
#include "update/wording_index.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace update {

// What a run did, for a front end that reports figures. It changes nothing
// in the run's result.
struct RunSummary {
    bool merged = false;          // the run got as far as writing the new file
    bool written = false;         // and the writing succeeded
    int pairs_written = 0;
    int translations_carried = 0; // translation lines of at least one byte
    int unused_old_wordings = 0;  // distinct old wordings no skeleton wording found
    int conflicting_duplicates = 0; // wordings repeated with differing translations
    bool unpaired_last_wording = false; // odd line count, last line not empty
    bool bare_line_feed = false;  // a line feed not after a carriage return
    bool skeleton_bom = false;    // the skeleton begins with the UTF-8 byte-order mark
    bool old_bom = false;         // and the old file
    // One file is UTF-8 with bytes above 127, the other has such bytes and
    // is not UTF-8: the new file mixes the two encodings.
    enum class MixedEncodings { None, SkeletonUtf8, OldUtf8 };
    MixedEncodings mixed_encodings = MixedEncodings::None;
    // One file is UTF-8 with bytes above 127, the other has none: the new
    // file is in UTF-8, which the products do not read.
    enum class Utf8Alone { None, Skeleton, Old };
    Utf8Alone utf8_alone = Utf8Alone::None;
    // Inputs that look like a slip of the user: an old file that is a
    // skeleton, a skeleton and an old file swapped, an old file of another
    // product or language.
    bool old_without_translations = false; // wordings, and no translation line of a byte
    bool skeleton_mostly_translated = false; // more than half its translation lines hold a byte
    bool nothing_carried_over = false; // pairs written, the old file translates, none carried
    // A name of the command table is present in UTF-8 and in Windows-1252.
    bool skeleton_both_spellings = false;
    bool old_both_spellings = false;
    std::string report_name;      // the report a front end wrote after the run, empty if none
    // The name the earlier new file was kept under when the run kept one
    // (it differed from the new one), empty otherwise.
    std::string kept_earlier_as;

    // The pairs written without a translation.
    int to_translate() const { return pairs_written - translations_carried; }
};

// One update run: its inputs, its tables and what it found. Made with the
// inputs, then run once; afterwards the report and the front end read its
// result, which stays as it is as long as the object lives.
class Run {
public:
    explicit Run(RunInputs inputs);
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // The update: reads NOM_SQUELETTE and NOM_TRADUCTION, writes
    // NOM_NOUVEAU, and shows every failure itself through the hooks. A
    // file of more than MAX_LIGNES lines throws RangeFailure naming it,
    // before anything is written or the indicator is shown; a skeleton of
    // fewer than two lines is refused at the same point. A run is run once:
    // a second call throws std::logic_error.
    void MISE_A_JOUR(const RunHooks& hooks);

    const RunInputs& inputs() const { return m_inputs; }
    const RunSummary& summary() const { return m_summary; }

    // The old file's index: complete once the run is over when the inputs
    // ask for a report.
    const WordingIndex& index() const { return m_index; }

    // The skeleton's lines, viewing TEXTE_SQUELETTE().
    const text::LineTable& LIGNES_SQUELETTE() const { return m_skeleton_lines; }
    std::string_view TEXTE_SQUELETTE() const { return m_skeleton ? m_skeleton->view() : std::string_view(); }

    // For each skeleton pair of a run that got as far as writing, the line
    // of the old wording its lookup found, 0 for none.
    const std::vector<std::int32_t>& skeleton_old_lines() const { return m_old_lines; }

    // The old wordings left unused and those translated differently, as
    // counted in the summary; listed when the inputs ask for a report.
    const OldWordingsLeft& old_wordings_left() const { return m_left; }

private:
    // What the merge gives the steps after it.
    struct Merge {
        std::vector<std::string_view> translations; // one per skeleton pair
        std::size_t new_file_size = 0;
        std::vector<bool> found_lines; // the old wording lines some lookup found
        int distinct_found = 0;
        int carried = 0;
    };

    bool new_file_is_an_input() const;
    bool read_inputs(text::InputText& skeleton, text::InputText& old_text) const;
    bool build_index(text::InputText old_text);
    bool split_skeleton(std::unique_ptr<text::InputText> skeleton);
    Merge look_up_translations();
    void note_findings(const Merge& merge);
    void write_new_file(const Merge& merge);

    RunInputs m_inputs;
    bool m_started = false;
    WordingIndex m_index;
    std::unique_ptr<const text::InputText> m_skeleton;
    text::LineTable m_skeleton_lines;
    int m_skeleton_line_count = 0;
    std::vector<std::int32_t> m_old_lines;
    RunSummary m_summary;
    OldWordingsLeft m_left;
};

}
