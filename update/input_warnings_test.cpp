// The warnings about what the inputs hold: a byte-order mark, two
// encodings that the new file would mix, a name present under both
// spellings. They change nothing in the new file.

#include "update/run_warnings.h"

#include "testing/captured_errors.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"
#include "update/legacy_spelling.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;
using Lines = std::vector<std::string>;

// Expected when the skeleton's first three bytes are the mark. The cases that use it give the mark
// a line and an empty translation of its own, so that the wording A after it still finds its old
// translation.
const std::string SKELETON_BOM = "the skeleton begins with a UTF-8 byte-order mark (bytes EF BB BF); it is read as "
                                 "part of the first wording, which then matches no old wording / le squelette commence par une "
                                 "marque d'ordre des octets UTF-8 (octets EF BB BF) ; elle est lue dans le premier "
                                 "libellé, qui ne correspond alors à aucun libellé de l'ancien fichier";
// In old_mark the mark joins the first A, which then matches nothing, while the second A still
// gives its translation; ONE_UNUSED therefore comes with it. In both_marks the skeleton has the
// same marked line, so the two match and nothing is left unused.
const std::string OLD_BOM = "the old file begins with a UTF-8 byte-order mark (bytes EF BB BF); it is read as "
                            "part of the first wording, which then matches no skeleton wording / l'ancien fichier commence "
                            "par une marque d'ordre des octets UTF-8 (octets EF BB BF) ; elle est lue dans le "
                            "premier libellé, qui ne correspond alors à aucun libellé du squelette";
// Needs a valid character beyond ASCII in the skeleton and at least one invalid sequence in the
// old file, even a cut one at its very end.
const std::string SKELETON_UTF8 = "the skeleton is in UTF-8 and the old file holds bytes that are not; "
                                  "the new file mixes the two encodings / le squelette est en UTF-8 et l'ancien "
                                  "fichier contient des octets qui ne le sont pas ; le nouveau fichier mélange les "
                                  "deux codages";
// The mirror of SKELETON_UTF8. One invalid sequence in the skeleton is enough, even next to a
// valid character, as in cut_sequence_is_not_utf8.
const std::string OLD_UTF8 = "the old file is in UTF-8 and the skeleton holds bytes that are not; "
                             "the new file mixes the two encodings / l'ancien fichier est en UTF-8 et le squelette "
                             "contient des octets qui ne le sont pas ; le nouveau fichier mélange les deux codages";
// Replaces SKELETON_UTF8 when the old file is pure ASCII: nothing is mixed then, but the skeleton
// alone decides the encoding of the result.
const std::string SKELETON_UTF8_ALONE = "the skeleton is in UTF-8, not Windows-1252; the new file will be in UTF-8 "
                                        "too / le squelette est en UTF-8, pas en Windows-1252 ; le nouveau fichier "
                                        "sera aussi en UTF-8";
const std::string OLD_UTF8_ALONE = "the old file is in UTF-8, not Windows-1252; the new file will be in UTF-8 too / "
                                   "l'ancien fichier est en UTF-8, pas en Windows-1252 ; le nouveau fichier sera "
                                   "aussi en UTF-8";
// Depends on the old file's index alone, so it comes whether or not the wordings match the
// skeleton's.
const std::string A_SKELETON = "the old file has wordings but no translation at all: is it a skeleton? / l'ancien "
                               "fichier a des libellés mais aucune traduction : est-ce un squelette ?";
// The bound is strict: files_swapped has 2 translated pairs of 3 and gets this line, while 1 pair
// of 2 does not.
const std::string SWAPPED = "more than half of the skeleton's pairs have a translation line that is not empty: are "
                            "the skeleton and the old file swapped? / plus de la moitié des paires du squelette ont "
                            "une ligne de traduction non vide : le squelette et l'ancien fichier sont-ils inversés ?";
// Requires an old file that does translate something, so it cannot appear together with
// A_SKELETON.
const std::string NONE_CARRIED = "no translation of the old file was carried over: is the old file that of the same "
                                 "product and language? / aucune traduction de l'ancien fichier n'a été reprise : "
                                 "l'ancien fichier est-il celui du même produit et de la même langue ?";
// The count is part of the text, so a case may use this line only if exactly one translated old
// wording is left without a match, such as X in old_file_of_another_product.
const std::string ONE_UNUSED = "1 wording of the old file matched no wording of the skeleton; "
                               "their translations are not in the new file / 1 libellé de l'ancien fichier sans "
                               "libellé égal dans le squelette ; leurs traductions ne sont pas dans le nouveau "
                               "fichier";

// One pair of input files and the warnings they must give. The contents are sequences of line
// pairs, a wording and then its translation, so "A\r\n\r\n" is the wording A still to be
// translated.
struct InputCase {
    // Becomes the end of the test's name, so it must be unique in the list and hold only letters,
    // digits and underscores.
    const char* name;
    std::string skeleton;
    std::string old_translation;
    // Compared as a whole list, so the order matters: ONE_UNUSED stands before the marks, the
    // marks before the encodings, and these before NONE_CARRIED.
    Lines warnings;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// InputCase. A failure then shows the case's name instead of a dump of the structure.
void PrintTo(const InputCase& input_case, std::ostream* out)
{
    *out << input_case.name;
}

// Adds nothing to its base; it gives TEST_P a suite name tied to the parameter type.
class InputWarnings : public testing::TestWithParam<InputCase> { };

// Makes a full run over real files instead of calling the noting functions, so the order of steps
// inside the run is tested with them: the carried count must be in the summary before the
// suspicious inputs are judged.
TEST_P(InputWarnings, AreTheseLines)
{
    const auto& input_case = GetParam();
    TemporaryFolder folder;
    folder.write("s", input_case.skeleton);
    folder.write("o", input_case.old_translation);
    // Starts capturing before the run is made, so an error raised while it is being set up is
    // caught as well.
    CapturedErrors errors;
    update::Run run({ "s", "o", "n" });

    run.MISE_A_JOUR({});

    // Odd inputs are no errors: the remarks may appear only in the summary, and a run that also
    // reported them as error messages would fail here.
    EXPECT_EQ(errors.messages(), Lines());
    EXPECT_EQ(update::warning_lines(run.summary()), input_case.warnings);
}

// é in UTF-8 and in Windows-1252.
#define E_UTF8 "\xC3\xA9"
// These are macros because only literals are joined by being placed side by side. Each escape ends
// with its own literal, so a hex digit that follows in the next one is not taken into it.
#define E_8BIT "\xE9"

// The encoding cases turn on single bytes. C0 AF and E0 80 AF are overlong forms of a slash, ED A0
// 80 would be the surrogate D800, and F4 90 80 80 would be 110000, one above the last code point;
// each makes the skeleton count as not UTF-8. In half_a_mark, EF BB is invalid too, but the old
// file is ASCII, so there is nothing to warn of. The case with 10000 letters puts its only high
// byte far into the text, so a check of just the beginning would miss it. In old_mark the literal
// is split before A, since A is a hex digit.
INSTANTIATE_TEST_SUITE_P(Inputs, InputWarnings,
    testing::Values(InputCase { "plain_ascii", "A\r\n\r\n", "A\r\nUn\r\n", {} },
        InputCase { "skeleton_mark", "\xEF\xBB\xBF\r\n\r\nA\r\n\r\n", "A\r\nUn\r\n",
            { SKELETON_BOM, SKELETON_UTF8_ALONE } },
        InputCase { "old_mark", "A\r\n\r\n", "\xEF\xBB\xBF" "A\r\nUn\r\nA\r\nUn\r\n", { ONE_UNUSED, OLD_BOM, OLD_UTF8_ALONE } },
        InputCase { "both_marks", "\xEF\xBB\xBF\r\n\r\nA\r\n\r\n", "\xEF\xBB\xBF\r\nMarque\r\nA\r\nUn\r\n",
            { SKELETON_BOM, OLD_BOM } },
        InputCase { "mark_past_the_start", "A\r\n\r\n\xEF\xBB\xBF\r\n\r\n", "A\r\nUn\r\n", { SKELETON_UTF8_ALONE } },
        InputCase { "half_a_mark", "\xEF\xBB\r\n\r\nA\r\n\r\n", "A\r\nUn\r\n", {} },
        InputCase { "utf8_skeleton_8bit_old", "A\r\n\r\n" E_UTF8 "\r\n\r\n", "A\r\n" E_8BIT "t" E_8BIT "\r\n",
            { SKELETON_UTF8 } },
        InputCase { "8bit_skeleton_utf8_old", "A\r\n\r\n" E_8BIT "\r\n\r\n", "A\r\n" E_UTF8 "t" E_UTF8 "\r\n",
            { OLD_UTF8 } },
        InputCase { "both_utf8", "A\r\n\r\n" E_UTF8 "\r\n\r\n", "A\r\n" E_UTF8 "\r\n", {} },
        InputCase { "both_8bit", "A\r\n\r\n" E_8BIT "\r\n\r\n", "A\r\n" E_8BIT "\r\n", {} },
        InputCase { "utf8_skeleton_ascii_old", "A\r\n\r\n" E_UTF8 "\r\n\r\n", "A\r\nUn\r\n", { SKELETON_UTF8_ALONE } },
        InputCase { "ascii_skeleton_utf8_old", "A\r\n\r\n", "A\r\n" E_UTF8 "\r\n", { OLD_UTF8_ALONE } },
        InputCase { "ascii_and_8bit", "A\r\n\r\n", "A\r\n" E_8BIT "\r\n", {} },
        InputCase { "utf8_mark_only_and_8bit", "\xEF\xBB\xBF\r\n\r\nA\r\n\r\n", "A\r\n" E_8BIT "\r\n",
            { SKELETON_BOM, SKELETON_UTF8 } },
        InputCase { "four_byte_character_is_utf8", "A\r\n\r\n\xF0\x9F\x98\x80\r\n\r\n", "A\r\n" E_8BIT "\r\n",
            { SKELETON_UTF8 } },
        InputCase { "cut_sequence_is_not_utf8", "A\r\n\r\n" E_UTF8 "\xC3\r\n\r\n", "A\r\n" E_UTF8 "\r\n",
            { OLD_UTF8 } },
        InputCase { "cut_sequence_at_the_end", "A\r\n\r\n" E_UTF8 "\r\n\r\n", "A\r\nUn\r\n\xE2\x82",
            { SKELETON_UTF8 } },
        InputCase { "overlong_form_is_not_utf8", "A\r\n\r\n\xC0\xAF\r\n\r\n", "A\r\n" E_UTF8 "\r\n", { OLD_UTF8 } },
        InputCase { "overlong_three_bytes", "A\r\n\r\n\xE0\x80\xAF\r\n\r\n", "A\r\n" E_UTF8 "\r\n", { OLD_UTF8 } },
        InputCase { "surrogate_is_not_utf8", "A\r\n\r\n\xED\xA0\x80\r\n\r\n", "A\r\n" E_UTF8 "\r\n", { OLD_UTF8 } },
        InputCase { "above_the_last_code_point", "A\r\n\r\n\xF4\x90\x80\x80\r\n\r\n", "A\r\n" E_UTF8 "\r\n",
            { OLD_UTF8 } },
        InputCase { "lead_byte_before_another_high_byte", "A\r\n\r\n\xC3\xE9\r\n\r\n", "A\r\n" E_UTF8 "\r\n",
            { OLD_UTF8 } },
        InputCase { "continuation_byte_alone", "A\r\n\r\n\x80\r\n\r\n", "A\r\n" E_UTF8 "\r\n", { OLD_UTF8 } },
        InputCase { "high_byte_late_in_a_long_file", std::string(10000, 'x') + "\r\n\r\n" E_8BIT "\r\n\r\n",
            "A\r\n" E_UTF8 "\r\n", { ONE_UNUSED, OLD_UTF8, NONE_CARRIED } },
        // Inputs that look like a slip of the user.
        InputCase { "old_file_is_a_skeleton", "A\r\n\r\nB\r\n\r\n", "A\r\n\r\nB\r\n\r\n", { A_SKELETON } },
        InputCase { "old_file_of_blank_translations_only", "A\r\n\r\n", "A\r\n\r\n \r\n\r\n", { A_SKELETON } },
        InputCase { "a_translation_under_a_blank_wording_is_none", "A\r\n\r\n", "A\r\n\r\n \r\nUn\r\n",
            { A_SKELETON } },
        InputCase { "one_translation_is_enough", "A\r\n\r\nB\r\n\r\n", "A\r\n\r\nB\r\nBe\r\n", {} },
        InputCase { "files_swapped", "A\r\nUn\r\nB\r\nDeux\r\nC\r\n\r\n", "A\r\n\r\nB\r\n\r\nC\r\n\r\n",
            { A_SKELETON, SWAPPED } },
        InputCase { "half_the_skeleton_translated_is_not_more", "A\r\nUn\r\nB\r\n\r\n", "A\r\nUn\r\n", {} },
        InputCase { "old_file_of_another_product", "A\r\n\r\nB\r\n\r\n", "X\r\nIks\r\n",
            { ONE_UNUSED, NONE_CARRIED } },
        InputCase { "found_but_untranslated_carries_nothing", "A\r\n\r\n", "A\r\n\r\nX\r\nIks\r\n",
            { ONE_UNUSED, NONE_CARRIED } }),
    [](const auto& info) { return std::string(info.param.name); });

#ifndef _WIN32
// A French-named command's input present under both spellings: the UTF-8
// one is read, and the run says so. (Linux only: a Windows name has one
// spelling.)
struct Spellings {
    const char* name;
    // The four flags say which spellings are written to the folder. Every case sets at least one
    // for each input, as the run needs both files.
    bool skeleton_utf8;
    bool skeleton_legacy;
    bool old_utf8;
    bool old_legacy;
    Lines warnings;
};

// Needed beside the other overload because the parameter type differs; it too prints the case by
// its name.
void PrintTo(const Spellings& spellings, std::ostream* out)
{
    *out << spellings.name;
}

class BothSpellings : public testing::TestWithParam<Spellings> { };

// Comes only if both names exist; a file present under its legacy name alone is read without a
// remark.
const std::string SKELETON_BOTH = "the skeleton is present under both spellings of its name, UTF-8 and "
                                  "Windows-1252; the UTF-8 one is read / le squelette est présent sous les "
                                  "deux graphies de son nom, UTF-8 et Windows-1252 ; celle en UTF-8 est lue";
const std::string OLD_BOTH = "the old file is present under both spellings of its name, UTF-8 and "
                             "Windows-1252; the UTF-8 one is read / l'ancien fichier est présent sous les deux "
                             "graphies de son nom, UTF-8 et Windows-1252 ; celle en UTF-8 est lue";

// Gives the two spellings of one name different contents, so that the new file shows which was
// read, while the summary shows whether the doubling was noticed.
TEST_P(BothSpellings, AreWarnedAboutAndTheUtf8OneIsRead)
{
    const auto& spellings = GetParam();
    // Both input names of this row must change when spelt in Windows-1252. Otherwise the second
    // write would replace the first file and no warning could come.
    const auto& row = update::COMMAND_TABLE[2];
    const std::string skeleton(row.skeleton);
    const std::string old_name(row.old_translation);
    TemporaryFolder folder;
    if (spellings.skeleton_utf8)
        folder.write(skeleton, "A\r\n\r\n");
    // Beside a UTF-8 file the legacy one holds B, so reading it by mistake would put B in the new
    // file. When it stands alone it has to hold the real content, A.
    if (spellings.skeleton_legacy)
        folder.write(update::windows_1252_spelling(skeleton), spellings.skeleton_utf8 ? "B\r\n\r\n" : "A\r\n\r\n");
    if (spellings.old_utf8)
        folder.write(old_name, "A\r\nUn\r\n");
    // The same device for the old file: Eins is the translation that must not turn up, and Un is
    // expected from whichever file should be read.
    if (spellings.old_legacy)
        folder.write(update::windows_1252_spelling(old_name), spellings.old_utf8 ? "A\r\nEins\r\n" : "A\r\nUn\r\n");
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));

    run.MISE_A_JOUR({});

    EXPECT_EQ(errors.messages(), Lines());
    // The expected result is the same for every case, since the choice of contents above makes A
    // and Un the right answer each time.
    EXPECT_EQ(folder.read(std::string(row.new_translation)), "A\r\nUn\r\n");
    EXPECT_EQ(update::warning_lines(run.summary()), spellings.warnings);
}

// The flags run skeleton UTF-8, skeleton legacy, old UTF-8, old legacy. The first two cases show
// that one spelling gives no warning, whichever it is; the next two double one input each, and the
// last shows that the skeleton's line comes first.
INSTANTIATE_TEST_SUITE_P(Names, BothSpellings,
    testing::Values(Spellings { "utf8_names_only", true, false, true, false, {} },
        Spellings { "legacy_names_only", false, true, false, true, {} },
        Spellings { "skeleton_under_both", true, true, true, false, { SKELETON_BOTH } },
        Spellings { "old_file_under_both", true, false, true, true, { OLD_BOTH } },
        Spellings { "both_under_both", true, true, true, true, { SKELETON_BOTH, OLD_BOTH } }),
    [](const auto& info) { return std::string(info.param.name); });
#endif

}
