// The report's bytes after real runs on small files, section by section.

#include "worksheet/report_after_run.h"
#include "worksheet/suggestions_beside_run.h"

#include "suggestions/similar_wordings.h"
#include "testing/captured_errors.h"
#include "testing/finished_run.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::inputs_for_report;
using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;

// Lines, each ended by CR LF.
std::string crlf(const std::vector<std::string>& lines)
{
    // An empty string in the list gives a bare CR LF: the empty translation line of a skeleton, or
    // the blank line between two sections of a report. { "A", "" } becomes A, CR LF, CR LF. The
    // last line is ended too, so an expected report must end with CR LF.
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

// The start of a suggestion line: the percent that the similarity gives
// the two trimmed wordings, right-aligned in three characters.
std::string percent(std::string_view wording, std::string_view old_wording)
{
    // The format gives two spaces, three characters for the number, a space, the percent sign and
    // two spaces: nine characters and the final zero, well within the array for a percent of up to
    // 100.
    char bytes[16];
    // The figure is computed, not written out, so the cases follow a change in the measure of
    // likeness. What they do fix is which old wordings are suggested and in which order. The
    // caller must trim the outer spaces of both wordings itself; inner ones stay, as in "Save  the
    // file".
    std::snprintf(bytes, sizeof bytes, "  %3d %%  ", suggestions::similarity_percent(wording, old_wording));
    return bytes;
}

// Nine spaces, as wide as the start of a suggestion line, so that a translation stands exactly
// below the old wording it belongs to.
const std::string UNDER = "         ";
// The section titles end with a space because each case appends its count. These literals are
// Windows-1252 bytes written as escapes. An escape takes every hexadecimal digit that follows it,
// so where the next letter is one of a to f the literal has to be closed and reopened, as in the
// expected "trouvée" and "français" below.
const std::string TO_TRANSLATE = "To translate / \xC0 traduire: ";
const std::string NO_LONGER = "No longer in the skeleton / Plus dans le squelette: ";
const std::string DIFFERENTLY = "Translated differently in the old file / Traduit diff\xE9remment dans l'ancien fichier: ";

// The report's own lines under an entry.
const std::string NO_SUGGESTION
    = UNDER + "(no similar old wording / aucun libell\xE9 semblable dans l'ancien fichier)";
std::string first_suggestion(const std::string& lines)
{
    // Takes the line numbers as text already joined, since one old wording may be suggested first
    // at several places: "1, 3" in the case with two lines.
    return UNDER + "-> first suggestion for line " + lines;
}

// Warnings as the report copies them, in Windows-1252 (\xE9 é, \xE0 à).
std::string unused_warning(int count)
{
    // The count is of different wordings, not of lines: an old file with x''y three times and Open
    // twice, neither matched, gives 2. Only the noun changes with the count; the rest of the
    // sentence keeps its plural for 1.
    const auto n = std::to_string(count);
    return "warning: " + n + " wording" + (count == 1 ? "" : "s")
        + " of the old file matched no wording of the skeleton; their translations are not in the new file / " + n
        + " libell\xE9" + (count == 1 ? "" : "s")
        + " de l'ancien fichier sans libell\xE9 \xE9gal dans le squelette ; leurs traductions ne sont pas dans le "
          "nouveau fichier";
}
// Expected only where the figures say 0 translations carried over, and then after the warning
// about unmatched wordings, because the order of the warnings is part of the bytes compared.
const std::string NONE_CARRIED = "warning: no translation of the old file was carried over: is the old file that of "
                                 "the same product and language? / aucune traduction de l'ancien fichier n'a "
                                 "\xE9t\xE9 reprise : l'ancien fichier est-il celui du m\xEAme produit et de la "
                                 "m\xEAme langue ?";

// Takes the names as the report shows them, in Windows-1252, with the old file first, whereas
// inputs_for_report takes the skeleton first. A case whose file name has other characters gives
// the converted form itself: the euro sign becomes byte 80, and the arrow and the line feed each
// become a question mark.
std::string heading(const std::string& old_name, const std::string& skeleton_name)
{
    return "Update of " + old_name + " with " + skeleton_name + " / Mise \xE0 jour de " + old_name + " avec "
        + skeleton_name;
}

// The two names are in UTF-8, as the run receives them. The two contents and the report are raw
// bytes, written to and read from the folder as they stand, so one case can hold a byte-order mark
// or a last line without an end.
struct ReportCase {
    const char* name;
    std::string skeleton_name;
    std::string old_name;
    std::string skeleton;
    std::string old_translation;
    std::string report;
};

// GoogleTest finds this function through the namespace of the parameter's type and then shows the
// case by its name when a test fails, instead of dumping the bytes of the structure.
void PrintTo(const ReportCase& report_case, std::ostream* out)
{
    *out << report_case.name;
}

// Holds nothing but the parameter's type: the folder, the run and the captured errors are made in
// the test's body, so that each pass of its loop has new ones.
class Report : public testing::TestWithParam<ReportCase> { };

// Each case twice: the report working out what the old file tells after
// the run, and beside it, as the front ends have it.
TEST_P(Report, HoldsExactlyTheseBytes)
{
    const auto& report_case = GetParam();
#ifdef _WIN32
    // One case puts a line feed in the old file's name to see that it cannot break the heading's
    // line. Windows refuses control characters in file names, so the file could not even be
    // created there. The skip has to come before the loop, as it leaves the whole test.
    if (report_case.old_name.find('\n') != std::string::npos)
        GTEST_SKIP() << "a Windows name holds no line feed";
#endif
    for (const bool beside_run : { false, true }) {
        // A new folder for each pass, so that the second cannot find the report or the new file of
        // the first and pass on those.
        TemporaryFolder folder;
        folder.write(report_case.skeleton_name, report_case.skeleton);
        folder.write(report_case.old_name, report_case.old_translation);
        CapturedErrors errors;
        // The run is built and started by hand here, unlike in the tests that use finished_run,
        // because the hooks have to be filled in between construction and start.
        update::Run run(inputs_for_report(report_case.skeleton_name, report_case.old_name, "n"));
        // Declared after the run, so it is destroyed before it: work started from the run's notice
        // must not outlast the run.
        worksheet::SuggestionsBesideRun beside(2);
        update::RunHooks hooks;
        if (beside_run)
            hooks.index_built = beside.notice();
        // The hooks must be complete by now: the notice that the index is built comes during this
        // call, and a hook set later would come too late for it.
        run.MISE_A_JOUR(hooks);
        // Read before the report is written, to be compared at the end: making the report must not
        // change the new file.
        const auto new_file = folder.read("n");
        // The report is made from the finished run's result alone.
        std::filesystem::remove(folder.path() / text::path_from_utf8(report_case.skeleton_name));
        // The names go through path_from_utf8 because Windows reads a path made from a plain
        // string in its own code page, and one case has names outside ASCII.
        std::filesystem::remove(folder.path() / text::path_from_utf8(report_case.old_name));

        // Both passes hand over two threads and the same kind of object. In the first pass it was
        // never given a notice, so the report has to do the work on the old file itself although
        // the pointer is not null. In the second it can take what was started during the run. The
        // bytes expected are the same.
        const auto written = worksheet::write_report_after_run(run, "r", {}, { 2, &beside });

        EXPECT_EQ(written.flag, text::SUCCESS);
        // Also holds for the cases with warnings: those stand in the report and are not among the
        // messages captured here. The text after the comparison tells which of the two passes
        // failed.
        EXPECT_EQ(errors.messages(), std::vector<std::string>()) << "beside the run " << beside_run;
        EXPECT_EQ(folder.read("r"), report_case.report) << "beside the run " << beside_run;
        // The name comes back only when a report was really written; the failing runs below expect
        // an empty one with the same success flag.
        EXPECT_EQ(written.written, "r");
        EXPECT_EQ(folder.read("n"), new_file);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Report,
    testing::Values(
        ReportCase { "every_section_empty", "s", "o", crlf({ "A", "", "B", "" }), crlf({ "A", "Un", "B", "Deux" }),
            crlf({ heading("o", "s"), "2 pairs written, 2 translations carried over, 0 to translate", "",
                TO_TRANSLATE + "0", "", NO_LONGER + "0", "", DIFFERENTLY + "0" }) },
        ReportCase { "wordings_to_translate_with_their_suggestions", "s", "o",
            crlf({ "Open", "", "  Save  the file ", "", "it''s", "", "Quit", "", "   ", "", "Zebra crossing", "" }),
            crlf({ "Open", "Ouvrir", "Save the file as well", "Enregistrer aussi le fichier", "it''s", "c''est",
                "Quit", "", "Save the file now", "Enregistrer le fichier maintenant", " Save the files",
                "Enregistrer les fichiers ", "Save the file as is", "Enregistrer le fichier tel quel", "Quit!",
                "" }),
            crlf({ heading("o", "s"), "6 pairs written, 1 translations carried over, 5 to translate",
                unused_warning(6),
                "", TO_TRANSLATE + "5",
                // Four old wordings are alike: the three most alike, best
                // first, each as it stands in the old file.
                "Line 3:   Save  the file ",
                percent("Save  the file", "Save the files") + " Save the files", UNDER + "Enregistrer les fichiers ",
                percent("Save  the file", "Save the file now") + "Save the file now",
                UNDER + "Enregistrer le fichier maintenant",
                percent("Save  the file", "Save the file as is") + "Save the file as is",
                UNDER + "Enregistrer le fichier tel quel",
                // The lookup shrinks the apostrophes; the suggestion finds
                // the wording as it stands.
                "Line 5: it''s", "  100 %  it''s", UNDER + "c''est",
                // Found with an empty translation; the old wordings like
                // it have none either.
                "Line 7: Quit", NO_SUGGESTION,
                "Line 9:    ", NO_SUGGESTION,
                "Line 11: Zebra crossing", NO_SUGGESTION,
                // The old file's lines, each old wording given first to a
                // wording to translate saying to which.
                "", NO_LONGER + "6",
                "Old line 3: Save the file as well", UNDER + "Enregistrer aussi le fichier",
                "Old line 5: it''s", UNDER + "c''est", first_suggestion("5"),
                "Old line 9: Save the file now", UNDER + "Enregistrer le fichier maintenant",
                "Old line 11:  Save the files", UNDER + "Enregistrer les fichiers ", first_suggestion("3"),
                "Old line 13: Save the file as is", UNDER + "Enregistrer le fichier tel quel",
                "Old line 15: Quit!", UNDER,
                "", DIFFERENTLY + "0" }) },
        // Four old wordings as alike as each other: the first three in the
        // old file's order, whatever order the index keeps them in.
        ReportCase { "equal_similarities_in_the_old_files_order", "s", "o", crlf({ "open file", "" }),
            crlf({ "Open file", "Ouvrir le fichier", "OPEN FILE", "OUVRIR LE FICHIER", "Open File",
                "Ouvrir Le Fichier", "Open FILE", "Ouvrir LE FICHIER" }),
            crlf({ heading("o", "s"), "1 pairs written, 0 translations carried over, 1 to translate",
                unused_warning(4), NONE_CARRIED,
                "", TO_TRANSLATE + "1",
                "Line 1: open file",
                percent("open file", "Open file") + "Open file", UNDER + "Ouvrir le fichier",
                percent("open file", "OPEN FILE") + "OPEN FILE", UNDER + "OUVRIR LE FICHIER",
                percent("open file", "Open File") + "Open File", UNDER + "Ouvrir Le Fichier",
                "", NO_LONGER + "4",
                "Old line 1: Open file", UNDER + "Ouvrir le fichier", first_suggestion("1"),
                "Old line 3: OPEN FILE", UNDER + "OUVRIR LE FICHIER",
                "Old line 5: Open File", UNDER + "Ouvrir Le Fichier",
                "Old line 7: Open FILE", UNDER + "Ouvrir LE FICHIER",
                "", DIFFERENTLY + "0" }) },
        ReportCase { "translated_differently_grouped_with_the_line_the_lookup_gives", "s", "o",
            crlf({ "Close", "", "Gone", "" }),
            crlf({ "Close", "Fermer", "x''y", "un", "Open", "Ouvrir", " Close", "Clore", "x''y", "deux", "Open",
                "Ouvrir", "Close", "", "x''y", "un", "Gone", "Parti", "Gone", "Parti " }),
            crlf({ heading("o", "s"), "2 pairs written, 1 translations carried over, 1 to translate",
                unused_warning(2),
                "warning: 3 wordings occur more than once in the old file with different translations; "
                "the new file has the one the lookup found / 3 libell\xE9s plusieurs fois dans l'ancien fichier "
                "avec des traductions diff\xE9rentes ; le nouveau fichier a celle que la recherche a trouv\xE9" "e",
                // The lookup gives the Close of line 13, without a
                // translation: the first translated one is suggested.
                "", TO_TRANSLATE + "1",
                "Line 1: Close", "  100 %  Close", UNDER + "Fermer",
                "", NO_LONGER + "2",
                "Old line 3: x''y", UNDER + "un",
                "Old line 5: Open", UNDER + "Ouvrir",
                // Each group with the new file's lines that took the
                // translation the lookup gives.
                "", DIFFERENTLY + "3",
                "Old line 1: Close", UNDER + "Fermer",
                "Old line 7:  Close", UNDER + "Clore",
                "Old line 13: Close", UNDER,
                UNDER + "-> Old line 13, in the new file at lines 1",
                // A run of apostrophes: no lookup reaches these.
                "Old line 3: x''y", UNDER + "un",
                "Old line 9: x''y", UNDER + "deux",
                "Old line 15: x''y", UNDER + "un",
                UNDER + "-> none",
                "Old line 17: Gone", UNDER + "Parti",
                "Old line 19: Gone", UNDER + "Parti ",
                UNDER + "-> Old line 17, in the new file at lines 3" }) },
        // Two groups whose lines interleave, the later in the index first
        // in the old file: in the order of their first lines. The lookup
        // of Alpha probes entry 3 (Zulu), then entry 2, line 3; that of
        // Zulu probes entry 4 at once, line 7.
        ReportCase { "interleaved_groups_in_the_order_of_their_first_lines", "s", "o",
            crlf({ "Zulu", "", "Alpha", "" }),
            crlf({ "Zulu", "Z un", "Alpha", "A un", "Alpha", "A deux", "Zulu", "Z deux" }),
            crlf({ heading("o", "s"), "2 pairs written, 2 translations carried over, 0 to translate",
                "warning: 2 wordings occur more than once in the old file with different translations; "
                "the new file has the one the lookup found / 2 libell\xE9s plusieurs fois dans l'ancien fichier "
                "avec des traductions diff\xE9rentes ; le nouveau fichier a celle que la recherche a trouv\xE9" "e",
                "", TO_TRANSLATE + "0", "", NO_LONGER + "0", "", DIFFERENTLY + "2",
                "Old line 1: Zulu", UNDER + "Z un",
                "Old line 7: Zulu", UNDER + "Z deux",
                UNDER + "-> Old line 7, in the new file at lines 1",
                "Old line 3: Alpha", UNDER + "A un",
                "Old line 5: Alpha", UNDER + "A deux",
                UNDER + "-> Old line 3, in the new file at lines 3" }) },
        // A translation taken at several places, and one that no wording
        // of the skeleton takes.
        ReportCase { "translated_differently_with_every_line_that_took_it", "s", "o",
            crlf({ "Up", "", "Add", "", "Up", "" }),
            crlf({ "Up", "Monter", "Up", "Subir", "Stay", "Rester", "Stay", "Demeurer" }),
            crlf({ heading("o", "s"), "3 pairs written, 2 translations carried over, 1 to translate",
                unused_warning(1),
                "warning: 2 wordings occur more than once in the old file with different translations; "
                "the new file has the one the lookup found / 2 libell\xE9s plusieurs fois dans l'ancien fichier "
                "avec des traductions diff\xE9rentes ; le nouveau fichier a celle que la recherche a trouv\xE9" "e",
                "", TO_TRANSLATE + "1",
                "Line 3: Add", NO_SUGGESTION,
                "", NO_LONGER + "1",
                "Old line 5: Stay", UNDER + "Rester",
                "", DIFFERENTLY + "2",
                "Old line 1: Up", UNDER + "Monter",
                "Old line 3: Up", UNDER + "Subir",
                UNDER + "-> Old line 3, in the new file at lines 1, 5",
                "Old line 5: Stay", UNDER + "Rester",
                "Old line 7: Stay", UNDER + "Demeurer",
                UNDER + "-> Old line 7, not in the new file" }) },
        // An old wording no longer in the skeleton, given first to two
        // wordings to translate: not lost work.
        ReportCase { "old_wording_first_suggested_at_two_lines", "s", "o", crlf({ "Save all", "", "Save al", "" }),
            crlf({ "Save alll", "Tout enregistrer" }),
            crlf({ heading("o", "s"), "2 pairs written, 0 translations carried over, 2 to translate",
                unused_warning(1), NONE_CARRIED,
                "", TO_TRANSLATE + "2",
                "Line 1: Save all", percent("Save all", "Save alll") + "Save alll", UNDER + "Tout enregistrer",
                "Line 3: Save al", percent("Save al", "Save alll") + "Save alll", UNDER + "Tout enregistrer",
                "", NO_LONGER + "1",
                "Old line 1: Save alll", UNDER + "Tout enregistrer", first_suggestion("1, 3"),
                "", DIFFERENTLY + "0" }) },
        ReportCase { "names_in_windows_1252_and_warnings_copied", "Squelette_Vantor_français_vers_autre_langue.TXT",
            "€ and → of\nthe old file",
            "\xEF\xBB\xBF" "A\r\n\r\nB\r\n\r\nlast", crlf({ "A", "Un", "B", "Deux" }),
            crlf({ heading("\x80 and ? of?the old file", "Squelette_Vantor_fran\xE7" "ais_vers_autre_langue.TXT"),
                "2 pairs written, 1 translations carried over, 1 to translate",
                unused_warning(1),
                "warning: the skeleton has an odd number of lines; its last wording has no translation line "
                "and is not in the new file / le squelette a un nombre impair de lignes ; son dernier libell\xE9 "
                "n'a pas de ligne de traduction et n'est pas dans le nouveau fichier",
                "warning: the skeleton begins with a UTF-8 byte-order mark (bytes EF BB BF); it is read as "
                "part of the first wording, which then matches no old wording / le squelette commence par une "
                "marque d'ordre des octets UTF-8 (octets EF BB BF) ; elle est lue dans le premier libell\xE9, qui "
                "ne correspond alors \xE0 aucun libell\xE9 de l'ancien fichier",
                "warning: the skeleton is in UTF-8, not Windows-1252; the new file will be in UTF-8 too / le "
                "squelette est en UTF-8, pas en Windows-1252 ; le nouveau fichier sera aussi en UTF-8",
                "", TO_TRANSLATE + "1",
                "Line 1: \xEF\xBB\xBF" "A", NO_SUGGESTION,
                "", NO_LONGER + "1",
                "Old line 1: A", UNDER + "Un",
                "", DIFFERENTLY + "0" }) }),
    [](const auto& info) { return std::string(info.param.name); });

// A run that did not write the new file writes no report: an earlier one
// stays as it was.
struct NoNewFile {
    // Also used as the end of the test's name, where GoogleTest accepts no spaces or punctuation
    // other than the underscore, and no two alike.
    const char* name;
    // When false, the old file is not created at all and old_translation is not used.
    bool old_present;
    std::string old_translation;
    // Puts a fault on writing n, so that the run fails at its last part with both of its input
    // files in order.
    bool writing_fails;
};

void PrintTo(const NoNewFile& no_new_file, std::ostream* out)
{
    *out << no_new_file.name;
}

// Empty as well: every pass of the loop in the test needs its own folder, errors and faults.
class ReportAfterFailedRun : public testing::TestWithParam<NoNewFile> { };

TEST_P(ReportAfterFailedRun, LeavesAnEarlierReportAlone)
{
    // The runs here fail in different places, but the report's side must behave alike: no new
    // file, hence no report, whether or not work on the old file was hooked up beside the run.
    const auto& failed = GetParam();
    for (const bool beside_run : { false, true }) {
        TemporaryFolder folder;
        folder.write("s", crlf({ "A", "" }));
        if (failed.old_present)
            folder.write("o", failed.old_translation);
        // Written before the run, so that neither the failing run nor the call for the report can
        // touch it unseen.
        folder.write("r", "earlier report");
        CapturedErrors errors;
        // Made in every pass, with or without a fault, and before the run, whose writing it has to
        // reach.
        ScriptedFileLayer layer;
        if (failed.writing_fails)
            layer.add({ "n", ScriptedFileLayer::Operation::Write, 0 });
        update::Run run(inputs_for_report("s", "o", "n"));
        worksheet::SuggestionsBesideRun beside(2);
        update::RunHooks hooks;
        if (beside_run)
            hooks.index_built = beside.notice();
        run.MISE_A_JOUR(hooks);
        // The run's own messages are kept aside, to tell them from any that the call for the
        // report might add.
        const auto messages = errors.messages();
        // Makes sure that the run did fail and said so. Without it, a case whose run came through
        // by mistake would be judged on the wrong ground.
        ASSERT_FALSE(messages.empty());

        const auto written = worksheet::write_report_after_run(run, "r", {}, { 2, &beside });

        // A report left out because there is no new file is not a failure of the report. The
        // caller tells the two apart by the empty name: success with a name means written, success
        // without one means nothing to write.
        EXPECT_EQ(written.flag, text::SUCCESS);
        // The list must be unchanged: the user has already been told why the run failed and is not
        // told again for the report.
        EXPECT_EQ(errors.messages(), messages) << "beside the run " << beside_run;
        EXPECT_EQ(folder.read("r"), "earlier report");
        EXPECT_EQ(written.written, "");
    }
}

// The three runs stop at different stages: no old file to read, an old file of one empty line, and
// a sound old file whose run gets as far as writing n. Each test takes the name field as its name.
INSTANTIATE_TEST_SUITE_P(Runs, ReportAfterFailedRun,
    testing::Values(NoNewFile { "old_file_missing", false, "", false },
        NoNewFile { "old_file_without_wordings", true, "\r\n", false },
        NoNewFile { "new_file_not_written", true, crlf({ "A", "Un" }), true }),
    [](const auto& info) { return std::string(info.param.name); });

// A run on s and o that writes n: two skeleton pairs, one of them found
// with its translation.
std::unique_ptr<const update::Run> run_on_two_pairs(const TemporaryFolder& folder)
{
    // A is found and takes Un, while B has no old wording, so n becomes A, Un, B and an empty
    // line. The tests below compare n with exactly that.
    folder.write("s", crlf({ "A", "", "B", "" }));
    folder.write("o", crlf({ "A", "Un" }));
    // The caller must set up its error capture and its faults before calling, as the whole run
    // takes place in this call.
    return testing_support::finished_run(inputs_for_report("s", "o", "n"));
}

// Checks the other kind of missing report: the run succeeded, so failing to write the report is an
// error to be shown, but one that costs the user nothing of the new file.
TEST(ReportNotWritten, IsShownNamingItAndTheNewFileStays)
{
    TemporaryFolder folder;
    CapturedErrors errors;
    ScriptedFileLayer layer;
    // The fault is given under the report's final name, although the bytes go first to a temporary
    // file that takes that name only at the end. Set before the run, it still leaves the run
    // alone, since it concerns r and not n.
    layer.add({ "r", ScriptedFileLayer::Operation::Write, 0 });
    const auto run = run_on_two_pairs(folder);
    // An empty list here means that what is captured later comes from the report alone.
    ASSERT_EQ(errors.messages(), std::vector<std::string>());

    const auto written = worksheet::write_report_after_run(*run, "r", {});

    EXPECT_EQ(written.flag, text::FAILURE);
    // Has to stop the test, not just mark it: back() on an empty list is undefined.
    ASSERT_FALSE(errors.messages().empty());
    // Only the last message is compared. The writing underneath shows its own reason first, then
    // this line names the report. Messages are in UTF-8, unlike the report's text, so the accents
    // stand here as plain letters.
    EXPECT_EQ(errors.messages().back(), "The report could not be written / Le rapport n'a pas pu être écrit : r");
    EXPECT_EQ(written.written, "");
    EXPECT_EQ(folder.read("n"), crlf({ "A", "Un", "B", "" }));
}

// A report that fails at any step of its writing leaves the earlier one
// whole and no temporary file beside it.
struct ReportFault {
    // Names the step that fails and ends the test's name.
    const char* name;
    // Passed to the layer as it is, so a new step to test needs only a new entry in the list of
    // faults.
    ScriptedFileLayer::Fault fault;
};

// Shows the step's name in a failure instead of the structure's bytes.
void PrintTo(const ReportFault& report_fault, std::ostream* out)
{
    *out << report_fault.name;
}

// Only carries the parameter's type; one pass is enough here, so the test's body is its own
// setting.
class ReportWritingFails : public testing::TestWithParam<ReportFault> { };

TEST_P(ReportWritingFails, LeavesTheEarlierReportWhole)
{
    TemporaryFolder folder;
    // This is the content that has to survive, so it must differ from any report the run below
    // could produce.
    folder.write("r", "earlier report");
    CapturedErrors errors;
    ScriptedFileLayer layer;
    // Added before the run, which writes n through the same layer. The check for no messages after
    // the run shows that the fault waited for r.
    layer.add(GetParam().fault);
    const auto run = run_on_two_pairs(folder);
    ASSERT_EQ(errors.messages(), std::vector<std::string>());

    EXPECT_EQ(worksheet::write_report_after_run(*run, "r", {}).flag, text::FAILURE);

    ASSERT_FALSE(errors.messages().empty());
    EXPECT_EQ(errors.messages().back(), "The report could not be written / Le rapport n'a pas pu être écrit : r");
    EXPECT_EQ(folder.read("r"), "earlier report");
    // Lists everything in the folder, since a left-over temporary file would have a name that the
    // test cannot know in advance.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted to match the
    // list below.
    std::sort(names.begin(), names.end());
    // The two input files, the new file and the earlier report, and nothing else. The extra
    // parentheses keep the macro from taking the commas inside the braces as separators between
    // its arguments.
    EXPECT_EQ(names, (std::vector<std::string> { "n", "o", "r", "s" }));
    EXPECT_EQ(folder.read("n"), crlf({ "A", "Un", "B", "" }));
}

using Operation = ScriptedFileLayer::Operation;

// One fault for each step of a replacement: creating the temporary file, writing it, closing it
// and renaming it. After the first of these there is no temporary file to clear away; after the
// other three there is one, complete by the time the renaming fails, and it has to be gone all the
// same.
INSTANTIATE_TEST_SUITE_P(Faults, ReportWritingFails,
    testing::Values(ReportFault { "cut_short", { "r", Operation::Write, 10 } },
        ReportFault { "closing_fails", { "r", Operation::Close, 5 } },
        ReportFault { "renaming_fails", { "r", Operation::RenameOver, 0 } },
        ReportFault { "no_temporary_file", { "r", Operation::CreateNew, 0 } }),
    [](const auto& info) { return std::string(info.param.name); });

}
