/*
 * Runs a translation merge on real files in a temporary folder and checks what it leaves behind:
 * the new file, the reported messages, the on/off calls of the indicator and the summary counts. A
 * skeleton and an old translation are written, a Run is built from the first command row, and
 * MISE_A_JOUR does the work. Refusals are reported as messages and leave the new file as it was,
 * while exceeding the line limit comes out as an exception. The parameterised suites feed tables
 * of small inputs through one test body; the single tests cover replacement, write failures,
 * repeated runs and the full summary.
 */
#include "update/update_run.h"

#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/pipe_without_writer.h"
#include "testing/recorded_indicator.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "text/range_failure.h"
#include "update/command_table.h"
#include "update/run_hooks.h"
#include "update/run_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::A_FOLDER;
using testing_support::NOT_FOUND;
using testing_support::SHORT_WRITE_FULL;
using testing_support::CapturedErrors;
using testing_support::RecordedIndicator;
using testing_support::TemporaryFolder;
using Messages = std::vector<std::string>;

// The tests share this one command row, so the file names follow the table and are not spelled out
// here.
const update::CommandRow& row = update::COMMAND_TABLE[0];
// The row's names are copied into strings because they are joined with + into expected messages
// and file names further down.
const std::string skeleton_name(row.skeleton);
const std::string old_name(row.old_translation);
const std::string new_name(row.new_translation);

// One run with its inputs and everything expected of it. An input of nullopt means the file is not
// written at all, which gives other messages than a file that exists but holds nothing usable.
struct RunCase {
    // Becomes the last part of the test's name through the lambda of the instantiation, so
    // GoogleTest needs it unique within the suite and made of letters, digits and underscores.
    const char* name;
    std::optional<std::string> skeleton;
    std::optional<std::string> old_translation;
    // The exact messages in the order they are reported; an empty list demands silence. A missing
    // file gives two: the failed opening first, then the absence of the file.
    Messages messages;
    // Also decides whether the indicator is expected to have been shown.
    std::optional<std::string> new_file; // none: no new file afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RunCase. Without it a failure would dump the bytes of the structure instead of the case's name.
void PrintTo(const RunCase& run_case, std::ostream* out)
{
    *out << run_case.name;
}

const std::vector<std::string> no_indicator;
// One "on" followed by one "off": comparing the whole list also catches an indicator left on or
// switched twice.
const std::vector<std::string> indicator_shown { "on", "off" };

class UpdateRun : public testing::TestWithParam<RunCase> { };

TEST_P(UpdateRun, WritesTheNewFileOrSaysWhy)
{
    const auto& run_case = GetParam();
    TemporaryFolder folder;
    // A file left unwritten here is how the missing_skeleton and missing_old_file cases come
    // about.
    if (run_case.skeleton)
        folder.write(skeleton_name, *run_case.skeleton);
    if (run_case.old_translation)
        folder.write(old_name, *run_case.old_translation);
    CapturedErrors errors;
    RecordedIndicator indicator;
    update::Run run(update::inputs_of_command(row));

    run.MISE_A_JOUR(indicator.hooks());

    EXPECT_EQ(errors.messages(), run_case.messages);
    // In this table a run that is refused stops before the indicator is touched. A run that fails
    // while writing does show it, which the UpdateRunWriteFailure tests cover.
    EXPECT_EQ(indicator.calls, run_case.new_file ? indicator_shown : no_indicator);
    // An ASSERT, so that the test stops here when the file's presence is wrong and the read below
    // has a file to open.
    ASSERT_EQ(folder.exists(new_name), run_case.new_file.has_value());
    if (run_case.new_file) {
        EXPECT_EQ(folder.read(new_name), *run_case.new_file);
    }
    // Both inputs must come out byte for byte as they went in, whether the run succeeded or was
    // refused.
    if (run_case.skeleton) {
        EXPECT_EQ(folder.read(skeleton_name), *run_case.skeleton);
    }
    if (run_case.old_translation) {
        EXPECT_EQ(folder.read(old_name), *run_case.old_translation);
    }
}

// Variables of one source file are initialised in the order of their declaration, so these two
// messages must stay below skeleton_name and old_name.
const std::string absent_skeleton = "No presence of the file / Pas de présence du fichier " + skeleton_name;
const std::string absent_old = "No presence of the file / Pas de présence du fichier " + old_name;

// The skeleton gives the wordings and their order, the old file the translations. In
// duplicates_take_the_first_probe the three entries for A make the bucket lo = 1, hi = 3, so the
// step is 2 and the first probe lands on entry 3, "Trois". Wordings are looked up trimmed and with
// apostrophe runs shrunk but written back raw: "l''outil" finds "l'outil" and stays "l''outil".
// Texts holding a NUL byte need an explicit length, or the string would end at the first NUL;
// "\xFF\xFE" is a separate literal because the A would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(Files, UpdateRun,
    testing::Values(
        RunCase { "carries_translations_over", "A\r\n\r\nB\r\n\r\n", "A\r\nUn\r\nB\r\n\r\n", {},
            "A\r\nUn\r\nB\r\n\r\n" },
        RunCase { "skeleton_of_two_empty_lines_is_one_pair", "\r\n", "A\r\nUn\r\n", {}, "\r\n\r\n" },
        RunCase { "unpaired_last_wording_is_dropped", "A\r\n\r\nB", "A\r\nUn\r\nB\r\nDeux\r\n", {},
            "A\r\nUn\r\n" },
        RunCase { "blanks_around_the_skeleton_wording", "  A  \r\n\r\n", "A\r\nUn\r\n", {},
            "  A  \r\nUn\r\n" },
        RunCase { "apostrophe_runs_of_the_skeleton", "l''outil\r\n\r\n", "l'outil\r\nthe tool\r\n", {},
            "l''outil\r\nthe tool\r\n" },
        RunCase { "apostrophe_run_in_the_last_two_bytes", "it''\r\n\r\n", "it'\r\nc'est\r\n", {},
            "it''\r\nc'est\r\n" },
        RunCase { "new_wording_gets_an_empty_line", "New\r\n\r\nA\r\n\r\n", "A\r\nUn\r\n", {},
            "New\r\n\r\nA\r\nUn\r\n" },
        RunCase { "skeleton_translations_are_not_passed_on", "A\r\nSKEL\r\nB\r\nSKEL\r\n", "A\r\nUn\r\n", {},
            "A\r\nUn\r\nB\r\n\r\n" },
        RunCase { "raw_translation_line_with_its_blanks", "A\r\n\r\n", "A\r\n  Un \n\r\n", {},
            "A\r\n  Un \n\r\n" },
        RunCase { "lone_carriage_returns_are_line_ends", "A\r\rB\r\r", "B\rDeux\rA\rUn", {},
            "A\r\nUn\r\nB\r\nDeux\r\n" },
        RunCase { "duplicates_take_the_first_probe", "A\r\n\r\n", "A\r\nUn\r\nA\r\nDeux\r\nA\r\nTrois\r\n", {},
            "A\r\nTrois\r\n" },
        RunCase { "missing_skeleton", std::nullopt, "A\r\nUn\r\n",
            { "Impossible d'ouvrir le fichier " + skeleton_name + " en lecture." + NOT_FOUND, absent_skeleton },
            std::nullopt },
        RunCase { "missing_old_file", "A\r\n\r\n", std::nullopt,
            { "Impossible d'ouvrir le fichier " + old_name + " en lecture." + NOT_FOUND, absent_old }, std::nullopt },
        RunCase { "empty_old_file", "A\r\n\r\n", "", { "Interpretable file empty / Fichier interprétable vide — " + old_name },
            std::nullopt },
        // Which file, and the line ends that made it one line.
        RunCase { "old_file_with_line_feeds_only", "A\r\n\r\n", "A\nUn\nB\nDeux\n",
            { "Interpretable file empty / Fichier interprétable vide — " + old_name
                + " (lines ended by LF alone: save it with CR LF line ends / lignes terminées par LF seul : "
                  "enregistrez-le avec des fins de ligne CR LF)" },
            std::nullopt },
        RunCase { "old_file_of_one_line_feed", "A\r\n\r\n", "\n",
            { "Interpretable file empty / Fichier interprétable vide — " + old_name
                + " (lines ended by LF alone: save it with CR LF line ends / lignes terminées par LF seul : "
                  "enregistrez-le avec des fins de ligne CR LF)" },
            std::nullopt },
        RunCase { "old_file_with_blank_wordings_only", "A\r\n\r\n", " \r\nUn\r\n\r\nDeux\r\n",
            { "Interpretable file empty / Fichier interprétable vide — " + old_name }, std::nullopt },
        // Saved as UTF-16 by an editor: what to do about it.
        RunCase { "old_file_in_utf16", "A\r\n\r\n", std::string("\xFF\xFE" "A\0\r\0\n\0U\0n\0\r\0\n\0", 14),
            { "Le fichier " + old_name + " contient un octet nul : ce n'est pas un fichier texte 8 bits. — it is "
                "in UTF-16: save it as Windows-1252 (ANSI) / il est en UTF-16 : enregistrez-le en Windows-1252 (ANSI)" },
            std::nullopt },
        RunCase { "skeleton_in_utf16_without_a_mark", std::string("A\0\r\0\n\0\r\0\n\0", 10), "A\r\nUn\r\n",
            { "Le fichier " + skeleton_name + " contient un octet nul : ce n'est pas un fichier texte 8 bits. — it "
                "is in UTF-16: save it as Windows-1252 (ANSI) / il est en UTF-16 : enregistrez-le en Windows-1252 "
                "(ANSI)" },
            std::nullopt },
        RunCase { "nul_byte_in_the_old_file", "A\r\n\r\n", std::string("A\r\n\0U\r\n", 7),
            { "Le fichier " + old_name + " contient un octet nul : ce n'est pas un fichier texte 8 bits." },
            std::nullopt },
        RunCase { "nul_byte_in_the_skeleton", std::string("A\r\n\0\r\n", 6), "A\r\nUn\r\n",
            { "Le fichier " + skeleton_name + " contient un octet nul : ce n'est pas un fichier texte 8 bits." },
            std::nullopt }),
    [](const auto& info) { return std::string(info.param.name); });

// A skeleton of fewer than two lines, from which no wording and translation line can be paired.
struct Pairless {
    const char* name;
    std::optional<std::string> skeleton; // none: a named pipe that nothing writes to
    // Whether the message must add the hint about line ends, expected when the skeleton holds a
    // line feed with no carriage return before it.
    bool bare_line_feed;
};

void PrintTo(const Pairless& pairless, std::ostream* out)
{
    *out << pairless.name;
}

// Builds the one message expected of a refused skeleton, with the line-end hint appended when
// bare_line_feed is set.
std::string no_pair_message(const std::string& name, bool bare_line_feed)
{
    return "No pair of lines in the skeleton / Aucune paire de lignes dans le squelette " + name
        + (bare_line_feed ? " (lines ended by LF alone: save it with CR LF line ends / "
                            "lignes terminées par LF seul : enregistrez-le avec des fins de ligne CR LF)"
                          : "");
}

class UpdateRunPairless : public testing::TestWithParam<Pairless> { };

// An earlier new file holds the translator's work: a skeleton without a
// pair must neither empty it nor pass for a success.
TEST_P(UpdateRunPairless, IsRefusedAndTheEarlierNewFileKept)
{
    TemporaryFolder folder;
    // Filled only for the case without skeleton text. Declared after the folder, it is destroyed
    // before it, and it lives until the test ends so that the pipe is there during the run.
    std::optional<testing_support::PipeWithoutWriter> pipe;
    if (GetParam().skeleton)
        folder.write(skeleton_name, *GetParam().skeleton);
    else if (testing_support::NAMED_PIPES)
        pipe.emplace(skeleton_name);
    else
        GTEST_SKIP() << "no named pipes here";
    folder.write(old_name, "A\r\nUn\r\n");
    // The text differs from the "Un" of the old file, so a merge that wrote anything over it would
    // show.
    folder.write(new_name, "A\r\nmy own work\r\n");
    CapturedErrors errors;
    RecordedIndicator indicator;
    update::Run run(update::inputs_of_command(row));

    run.MISE_A_JOUR(indicator.hooks());

    EXPECT_EQ(errors.messages(), Messages { no_pair_message(skeleton_name, GetParam().bare_line_feed) });
    EXPECT_TRUE(indicator.calls.empty());
    EXPECT_EQ(folder.read(new_name), "A\r\nmy own work\r\n");
    // Neither flag may be set: the refusal comes before the merge, unlike a failed write, where
    // merged is true and written is false.
    EXPECT_FALSE(run.summary().merged);
    EXPECT_FALSE(run.summary().written);
}

// Line feeds do not end a line, so "A\n\nB\n\n" is a single line despite its four line feeds.
// "\nA\r" has its line feed as the very first byte, with no byte before it, and still counts as
// bare. The named pipe must lead to the plain message rather than leave the run waiting for a
// writer.
INSTANTIATE_TEST_SUITE_P(Skeletons, UpdateRunPairless,
    testing::Values(Pairless { "empty", "", false }, Pairless { "one_line", "A", false },
        Pairless { "one_line_and_its_carriage_return", "A\r", false },
        Pairless { "line_feeds_alone", "A\n\nB\n\n", true }, Pairless { "a_line_feed_alone", "\n", true },
        Pairless { "line_feed_first_then_one_line", "\nA\r", true },
        Pairless { "named_pipe_without_writer", std::nullopt, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UpdateRunReplace, ReplacesAnEarlierNewFileWithoutAsking)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, "A\r\n\r\n");
    folder.write(old_name, "A\r\nUn\r\n");
    folder.write(new_name, "earlier work");
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));
    // Empty hooks: the run must also work when nobody supplies an indicator.
    run.MISE_A_JOUR({});
    EXPECT_TRUE(errors.messages().empty());
    EXPECT_EQ(folder.read(new_name), "A\r\nUn\r\n");
}

TEST(UpdateRunReplace, OversizeSkeletonIsRefused)
{
    TemporaryFolder folder;
    // One byte more than the 10000010 the message gives as the maximum.
    folder.write(skeleton_name, std::string(10000011, 'x'));
    folder.write(old_name, "A\r\nUn\r\n");
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));
    run.MISE_A_JOUR({});
    EXPECT_EQ(errors.messages(),
        (Messages { "Le fichier " + skeleton_name + " dépasse la taille maximale de 10000010 octets." }));
    EXPECT_FALSE(folder.exists(new_name));
}

// 50000 pairs: with a final CR LF the empty line after it is the 100001st.
std::string fifty_thousand_pairs(bool final_line_end)
{
    std::string text;
    for (int k = 0; k < 50000; ++k) {
        const auto number = std::to_string(k);
        // For k = 0 this appends "w0", CR LF, "t0", CR LF. The number makes each wording distinct,
        // so no lookup has to choose between copies.
        text.append("w").append(number).append("\r\nt").append(number).append("\r\n");
    }
    // Cuts the last CR LF, two bytes, so that the text ends in "t49999" and has exactly 100000
    // lines.
    if (!final_line_end)
        text.resize(text.size() - 2);
    return text;
}

// Which of the two files goes one line over the limit, and which one the failure must name.
struct TooLong {
    const char* name;
    // Passed on as final_line_end: true gives 100001 lines, false exactly 100000, which is still
    // accepted.
    bool skeleton_too_long;
    bool old_too_long;
    std::string file_named;
};

void PrintTo(const TooLong& too_long, std::ostream* out)
{
    *out << too_long.name;
}

class UpdateRunLineLimit : public testing::TestWithParam<TooLong> { };

// Unlike the refusals above, this one is not reported as a message: the RangeFailure leaves
// MISE_A_JOUR and the caller has to catch it.
TEST_P(UpdateRunLineLimit, MoreThanTheLineLimitAbandonsTheRunNamingTheFile)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, fifty_thousand_pairs(GetParam().skeleton_too_long));
    folder.write(old_name, fifty_thousand_pairs(GetParam().old_too_long));
    CapturedErrors errors;
    RecordedIndicator indicator;
    update::Run run(update::inputs_of_command(row));
    // A try block rather than EXPECT_THROW, because the text of the failure is checked too. FAIL()
    // returns from the test, so reaching it cannot pass for a success.
    try {
        run.MISE_A_JOUR(indicator.hooks());
        FAIL() << "no range failure";
    } catch (const text::RangeFailure& failure) {
        EXPECT_EQ(std::string(failure.what()),
            "More than 100000 lines in the file / Plus de 100000 lignes dans le fichier " + GetParam().file_named);
    }
    // The exception must come before any side effect: no message, no indicator left on, no new
    // file.
    EXPECT_TRUE(errors.messages().empty());
    EXPECT_TRUE(indicator.calls.empty());
    EXPECT_FALSE(folder.exists(new_name));
}

// When both files are too long the old one is named, which pins down that it is read before the
// skeleton.
INSTANTIATE_TEST_SUITE_P(Files, UpdateRunLineLimit,
    testing::Values(TooLong { "old_file", false, true, old_name }, TooLong { "skeleton", true, false, skeleton_name },
        TooLong { "both_names_the_old_file_read_first", true, true, old_name }),
    [](const auto& info) { return std::string(info.param.name); });

// The largest input that is accepted: 100000 lines, whose 50000 distinct wordings equal
// MAX_LIBELLES.
TEST(UpdateRunLineLimitTaken, FiftyThousandPairsWithoutAFinalLineEndAreTakenWhole)
{
    TemporaryFolder folder;
    const auto pairs = fifty_thousand_pairs(false);
    folder.write(skeleton_name, pairs);
    folder.write(old_name, pairs);
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));
    run.MISE_A_JOUR({});
    EXPECT_TRUE(errors.messages().empty());
    // Skeleton and old file are the same text, so the merge reproduces it; the one difference is
    // the CR LF that the writer puts after the last line too.
    EXPECT_EQ(folder.read(new_name), pairs + "\r\n");
    EXPECT_EQ(run.summary().pairs_written, 50000);
    EXPECT_EQ(run.summary().translations_carried, 50000);
}

TEST(UpdateRunWriteFailure, TurnsTheIndicatorOffAndKeepsTheEarlierFile)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, "A\r\n\r\n");
    folder.write(old_name, "A\r\nUn\r\n");
    folder.write(new_name, "earlier\r\n");
    testing_support::ScriptedFileLayer layer;
    // Scripts a failure for writes to the new file only, so both inputs are still read normally.
    layer.add({ new_name, testing_support::ScriptedFileLayer::Operation::Write, 3 });
    CapturedErrors errors;
    RecordedIndicator indicator;
    update::Run run(update::inputs_of_command(row));
    run.MISE_A_JOUR(indicator.hooks());
    EXPECT_EQ(errors.messages(), Messages { SHORT_WRITE_FULL });
    // The "off" must follow even though the write failed, or the indicator would stay on after the
    // run.
    EXPECT_EQ(indicator.calls, indicator_shown);
    EXPECT_EQ(folder.read(new_name), "earlier\r\n");
    // A failed write must not leave a backup copy behind either, since the earlier file is still
    // in its place.
    EXPECT_FALSE(folder.exists(new_name + ".bak"));
    EXPECT_EQ(run.summary().kept_earlier_as, "");
    // The merge itself was finished before the write failed; callers can tell the two stages apart
    // by these flags.
    EXPECT_TRUE(run.summary().merged);
    EXPECT_FALSE(run.summary().written);
}

TEST(UpdateRunWriteFailure, NewFileNameThatIsAFolder)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, "A\r\n\r\n");
    folder.write(old_name, "A\r\nUn\r\n");
    // A folder under the new file's name makes opening it for writing fail, whatever the rights of
    // the user.
    std::filesystem::create_directory(new_name);
    CapturedErrors errors;
    RecordedIndicator indicator;
    update::Run run(update::inputs_of_command(row));
    run.MISE_A_JOUR(indicator.hooks());
    EXPECT_EQ(errors.messages(), Messages { "Impossible d'ouvrir le fichier " + new_name + " en écriture." + A_FOLDER });
    // Opening the new file happens while the indicator is on, and this failure too has to turn it
    // off.
    EXPECT_EQ(indicator.calls, indicator_shown);
}

// Three runs in one process with different inputs: nothing an earlier run indexed may show up in a
// later result.
TEST(UpdateRunRepeated, AnEarlierRunChangesNothing)
{
    TemporaryFolder folder;
    CapturedErrors errors;
    folder.write(skeleton_name, "A\r\n\r\nB\r\n\r\nC\r\n\r\n");
    folder.write(old_name, "A\r\nUn\r\nB\r\nDeux\r\nC\r\nTrois\r\n");
    update::Run(update::inputs_of_command(row)).MISE_A_JOUR({});
    folder.write(skeleton_name, "C\r\n\r\n");
    folder.write(old_name, "C\r\nDrei\r\n");
    update::Run(update::inputs_of_command(row)).MISE_A_JOUR({});
    // "Drei" and a single pair: neither the "Trois" nor the A and B of the first run survive.
    EXPECT_EQ(folder.read(new_name), "C\r\nDrei\r\n");
    // An old file with nothing to index stops the run; it does not reuse
    // the last index.
    folder.write(old_name, "\r\n");
    // The old file is now two empty lines, one pair whose wording is blank. WordingIndex::build
    // skips blank wordings, so there is no entry to look up.
    update::Run(update::inputs_of_command(row)).MISE_A_JOUR({});
    EXPECT_EQ(folder.read(new_name), "C\r\nDrei\r\n");
    // The capture spans all three runs, so this also shows that the first two reported nothing.
    EXPECT_EQ(errors.messages(), Messages { "Interpretable file empty / Fichier interprétable vide — " + old_name });
}

TEST(UpdateRunSummary, CountsWhatTheTranslatorNeedsToKnow)
{
    TemporaryFolder folder;
    // Eleven lines: five pairs and a last wording, "last\nwith lf", that has no line after it. Its
    // line feed does not split it.
    folder.write(skeleton_name, "A\r\n\r\nB\r\n\r\nNew\r\n\r\nD\r\n\r\nBlank\r\n\r\nlast\nwith lf");
    folder.write(old_name,
        "A\r\nUn\r\nB\r\nDeux\r\nB\r\nZwei\r\nGone\r\nParti\r\nD\r\nDé\r\nD\r\nDé\r\nBlank\r\n \r\nit''s\r\nx\r\n");
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));
    run.MISE_A_JOUR({});
    const auto& summary = run.summary();
    EXPECT_TRUE(summary.written);
    EXPECT_EQ(summary.pairs_written, 5);
    EXPECT_EQ(summary.translations_carried, 4); // "New" has none; "Blank" carries a space
    // Lookup keys have their apostrophe runs shrunk but old wordings are indexed as they stand, so
    // no key can ever equal "it''s".
    EXPECT_EQ(summary.unused_old_wordings, 2);  // "Gone" and "it''s"
    // A repeated wording conflicts when its translations differ: "Deux" against "Zwei" for B.
    EXPECT_EQ(summary.conflicting_duplicates, 1); // "B"; "D" repeats the same
    EXPECT_TRUE(summary.unpaired_last_wording);
    // The bare line feed sits in the unpaired last wording, which is not written but is still
    // scanned.
    EXPECT_TRUE(summary.bare_line_feed);
}

// A skeleton and an old file with the two counts expected from merging them.
struct Counted {
    const char* name;
    std::string skeleton;
    std::string old_translation;
    int carried;
    // Counts distinct wordings, not lines: two unused copies of A add one.
    int unused;
};

void PrintTo(const Counted& counted, std::ostream* out)
{
    *out << counted.name;
}

class UpdateRunCounts : public testing::TestWithParam<Counted> { };

// A translation is carried over when its line holds a byte, whether or not
// the wording was found; an old wording is used when the lookup met any of
// its copies, which need not be the first in the index.
TEST_P(UpdateRunCounts, CarriedTranslationsAndUnusedWordings)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, GetParam().skeleton);
    folder.write(old_name, GetParam().old_translation);
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));
    run.MISE_A_JOUR({});
    // The counts are only worth comparing after a complete run, so a refused one stops the test
    // here.
    ASSERT_TRUE(run.summary().written);
    EXPECT_EQ(run.summary().translations_carried, GetParam().carried);
    EXPECT_EQ(run.summary().unused_old_wordings, GetParam().unused);
}

// In found_with_an_empty_translation both wordings are found, so none is unused, but A's line has
// no byte and only B's is carried: 1 and 0. In copies_found_through_a_later_one the probe meets
// the third A and that marks all three copies as used. In copies_none_found both A lines are left
// over and count once, giving 1 unused.
INSTANTIATE_TEST_SUITE_P(Runs, UpdateRunCounts,
    testing::Values(Counted { "translated", "A\r\n\r\n", "A\r\nUn\r\n", 1, 0 },
        Counted { "found_with_an_empty_translation", "A\r\n\r\nB\r\n\r\n", "A\r\n\r\nB\r\nDeux\r\n", 1, 0 },
        Counted { "found_with_a_blank_translation", "A\r\n\r\n", "A\r\n \r\n", 1, 0 },
        Counted { "not_found", "Z\r\n\r\nZ\r\n\r\n", "A\r\nUn\r\n", 0, 1 },
        Counted { "found_twice", "A\r\n\r\nA\r\n\r\n", "A\r\nUn\r\n", 2, 0 },
        Counted { "copies_found_through_a_later_one", "A\r\n\r\n", "A\r\nUn\r\nA\r\nDeux\r\nA\r\nTrois\r\n", 1, 0 },
        Counted { "copies_none_found", "B\r\n\r\n", "A\r\nUn\r\nA\r\nDeux\r\nB\r\nBe\r\n", 1, 1 }),
    [](const auto& info) { return std::string(info.param.name); });

// A skeleton with at least one pair, so that the run gets as far as writing, and whether a bare
// line feed must be reported.
struct LineFeeds {
    const char* name;
    // With blocks starting at offset 1, the first covers offsets 1 to 4096. After 4096 x's a line
    // feed is at offset 4096, the last of that block; after 4096 x's and a carriage return it is
    // at 4097, the first of the next block, and the byte that decides lies in the block before.
    std::string skeleton;
    bool bare_line_feed;
};

void PrintTo(const LineFeeds& line_feeds, std::ostream* out)
{
    *out << line_feeds.name;
}

class UpdateRunBareLineFeed : public testing::TestWithParam<LineFeeds> { };

TEST_P(UpdateRunBareLineFeed, IsALineFeedWithoutACarriageReturnBeforeIt)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, GetParam().skeleton);
    folder.write(old_name, "A\r\nUn\r\n");
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));
    run.MISE_A_JOUR({});
    ASSERT_TRUE(run.summary().written);
    // This flag is set on successful runs as well: a bare line feed does not stop a skeleton that
    // still has pairs.
    EXPECT_EQ(run.summary().bare_line_feed, GetParam().bare_line_feed);
}

// The skeleton is scanned from its second byte in blocks of 4096 bytes: a
// line feed at either end of a block, judged by the byte before it.
INSTANTIATE_TEST_SUITE_P(Skeletons, UpdateRunBareLineFeed,
    testing::Values(LineFeeds { "none", "A\r\n\r\n", false },
        LineFeeds { "first_byte", "\nA\r\n\r\n", true },
        LineFeeds { "second_byte_after_a_carriage_return", "\r\nA\r\n\r\n", false },
        LineFeeds { "inside_a_wording", "A\r\n\r\nB\nC\r\n\r\n", true },
        LineFeeds { "last_byte", "A\r\n\r\n\n", true },
        LineFeeds { "last_of_a_block", std::string(4096, 'x') + "\n\r\n\r\n", true },
        LineFeeds { "first_of_a_block_after_a_carriage_return", std::string(4096, 'x') + "\r\n\r\n", false },
        LineFeeds { "first_of_a_block", std::string(4097, 'x') + "\n\r\n\r\n", true }),
    [](const auto& info) { return std::string(info.param.name); });

}
