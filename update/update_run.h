#pragma once

#include "text/input_text.h"
#include "text/line_table.h"
#include "text/text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace update {

// The skeleton's lines, viewing TEXTE_SQUELETTE. A run overwrites slots 1
// to the skeleton's line count and reads no slot above it.
extern text::LineTable LIGNES_SQUELETTE;
extern std::unique_ptr<const text::InputText> TEXTE_SQUELETTE;

// What the last run did, for a front end that reports figures. It changes
// nothing in the run's result.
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
    std::string report_name;      // the report written after this run, empty if none
    // The name the earlier new file was kept under when the run kept one
    // (it differed from the new one), empty otherwise.
    std::string kept_earlier_as;

    // The pairs written without a translation.
    int to_translate() const { return pairs_written - translations_carried; }
};

extern RunSummary last_run_summary;

// For each skeleton pair of the last run that got as far as writing, the
// line of the old wording its lookup found, 0 for none: kept for the
// report, which would otherwise look them all up again.
extern std::vector<std::int32_t> skeleton_old_lines;

// One update with the names currently set: reads NOM_SQUELETTE and
// NOM_TRADUCTION, writes NOM_NOUVEAU, and shows every failure itself.
// A file of more than MAX_LIGNES lines throws RangeFailure naming it,
// before anything is written or the indicator is shown; a skeleton of fewer
// than two lines is refused at the same point.
void MISE_A_JOUR();

}
