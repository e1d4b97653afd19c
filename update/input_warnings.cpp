/*
 * Fills the warning fields of the run summary without printing or stopping anything. One function
 * judges the raw bytes of both inputs and the names present in the folder; the other has to run
 * after the lookups, because it reads the carried count already stored in the same summary.
 */
#include "update/input_warnings.h"

#include "files/file_layer.h"
#include "text/utf8.h"
#include "update/command_table.h"
#include "update/legacy_spelling.h"

namespace update {

namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

// Plain UTF-8, or plain 8-bit, or nothing to tell.
enum class Encoding { Ascii, Utf8, Other };

Encoding encoding_of(std::string_view text)
{
    // ASCII is told apart first, because it is valid UTF-8 too and can join either encoding
    // without a mix.
    if (!text::has_high_byte(text))
        return Encoding::Ascii;
    return text::is_valid_utf8(text) ? Encoding::Utf8 : Encoding::Other;
}

bool present(const files::Folder& folder, const text::Text& name)
{
    return files::file_layer().kind_of(folder, name) != files::FileKind::Absent;
}

bool both_spellings_present(const files::Folder& folder, const text::Text& name)
{
    if (!is_command_table_input(name))
        return false;
    const auto legacy = windows_1252_spelling(name);
    // A name that the conversion leaves unchanged is one file, not two, so it must not count.
    return legacy != name && present(folder, name) && present(folder, legacy);
}

}

void note_input_warnings(
    const RunInputs& inputs, std::string_view skeleton, std::string_view old_text, RunSummary& summary)
{
    summary.skeleton_bom = skeleton.starts_with(BYTE_ORDER_MARK);
    summary.old_bom = old_text.starts_with(BYTE_ORDER_MARK);

    const auto skeleton_encoding = encoding_of(skeleton);
    const auto old_encoding = encoding_of(old_text);
    using Mixed = RunSummary::MixedEncodings;
    if (skeleton_encoding == Encoding::Utf8 && old_encoding == Encoding::Other)
        summary.mixed_encodings = Mixed::SkeletonUtf8;
    else if (old_encoding == Encoding::Utf8 && skeleton_encoding == Encoding::Other)
        summary.mixed_encodings = Mixed::OldUtf8;
    else
        summary.mixed_encodings = Mixed::None;
    using Alone = RunSummary::Utf8Alone;
    // A mix needs bytes that are not UTF-8 on one side, and this needs pure ASCII there, so at
    // most one of the two fields is set.
    if (skeleton_encoding == Encoding::Utf8 && old_encoding == Encoding::Ascii)
        summary.utf8_alone = Alone::Skeleton;
    else if (old_encoding == Encoding::Utf8 && skeleton_encoding == Encoding::Ascii)
        summary.utf8_alone = Alone::Old;
    else
        summary.utf8_alone = Alone::None;

    summary.skeleton_both_spellings = both_spellings_present(inputs.folder, inputs.NOM_SQUELETTE);
    summary.old_both_spellings = both_spellings_present(inputs.folder, inputs.NOM_TRADUCTION);
}

}

namespace update {

void note_suspicious_inputs(
    const WordingIndex& index, const text::LineTable& skeleton_lines, int pairs, RunSummary& summary)
{
    const bool old_translates = index.some_wording_translated();
    summary.old_without_translations = !old_translates;
    // A skeleton without pairs can carry nothing over, so it raises no warning.
    summary.nothing_carried_over = old_translates && pairs > 0 && summary.translations_carried == 0;
    int translated = 0;
    for (int pair = 1; pair <= pairs; ++pair)
        translated += !skeleton_lines[2 * pair].empty();
    // Doubling avoids a rounded half: 2 of 3 gives 4 > 3, while 1 of 2 gives 2 > 2, which fails.
    summary.skeleton_mostly_translated = 2 * translated > pairs;
}

}
