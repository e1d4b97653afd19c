// Which report each form of the command line writes, and where, with
// --report and --no-report; what stays of an earlier one.

#include "cli/command_line.h"
#include "cli/prefixed_lines.h"

#include "testing/failure_reasons.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
using Files = std::map<std::string, std::string>;

const std::string SKELETON = "A\r\n\r\nB\r\n\r\nC\r\n\r\n";
// Translates A and B but has no C, so a run over the two carries 2 translations and leaves 1 of
// the 3 pairs to translate.
const std::string OLD = "A\r\nUn\r\nB\r\nDeux\r\n";
// The skeleton with OLD's two translations put in; the line under C stays empty.
const std::string NEW = "A\r\nUn\r\nB\r\nDeux\r\nC\r\n\r\n";
const std::string FIGURES = "3 pairs written, 2 translations carried over, 1 to translate\n";

// The figures, then what the run wrote.
std::string ran(const std::string& written)
{
    return FIGURES + "wrote " + written + "\n";
}

// The report of SKELETON and OLD under these names as the report writes
// them.
std::string report(const std::string& old_name, const std::string& skeleton_name)
{
    // The report is expected in a single-byte encoding, where \xE0 alone is the letter à, while
    // the console messages spell such letters in UTF-8. Names are put in as given, so a caller
    // passes them in the report's encoding. The figures are repeated here because they end in CR
    // LF, unlike FIGURES.
    return "Update of " + old_name + " with " + skeleton_name + " / Mise \xE0 jour de " + old_name + " avec "
        + skeleton_name
        + "\r\n3 pairs written, 2 translations carried over, 1 to translate\r\n"
          "\r\nTo translate / \xC0 traduire: 1\r\nLine 5: C\r\n         (no similar old wording / aucun libell\xE9 semblable dans l'ancien fichier)\r\n"
          "\r\nNo longer in the skeleton / Plus dans le squelette: 0\r\n"
          "\r\nTranslated differently in the old file / Traduit diff\xE9remment dans l'ancien fichier: 0\r\n";
}

// The rows are taken by position: the cases count on row 0 being the one vantor-en runs and row 2
// the one vantor-fr runs, so a change in the table's order breaks them.
const update::CommandRow& EN = update::COMMAND_TABLE[0];
const update::CommandRow& FR = update::COMMAND_TABLE[2];
const std::string EN_SKELETON(EN.skeleton);
const std::string EN_OLD(EN.old_translation);
const std::string EN_NEW(EN.new_translation);
// A report is named after the old translation, not the new file, with a prefix in the command's
// language.
const std::string EN_REPORT = "Report_" + EN_OLD;
const std::string FR_SKELETON(FR.skeleton);
const std::string FR_OLD(FR.old_translation);
const std::string FR_NEW(FR.new_translation);
const std::string FR_REPORT = "Rapport_" + FR_OLD;

// One call and its whole effect: before is laid out in the folder, arguments are run, and then
// status, both streams and the folder must match exactly.
struct ReportCall {
    const char* name;
    Files before;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
    Files after; // every file of the folder, and its bytes
};

// GoogleTest finds this by argument-dependent lookup and shows a failing case by its name instead
// of dumping its bytes.
void PrintTo(const ReportCall& call, std::ostream* out)
{
    *out << call.name;
}

Files files_of(const std::filesystem::path& folder)
{
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        // Folders are walked into but not listed, so an empty folder left by a run would not show
        // in the comparison.
        if (!entry.is_regular_file())
            continue;
        std::ostringstream bytes;
        // Binary mode keeps CR LF as it is on Windows. The string stream is new for each file
        // because inserting an empty file sets its fail bit, which would block the files after it.
        bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
        // Named with / and in UTF-8 on every system, as the cases are.
        const auto name = entry.path().lexically_relative(folder).generic_u8string();
        // generic_u8string returns a std::u8string in C++20, which does not convert to
        // std::string, so its bytes are copied over.
        files[std::string(name.begin(), name.end())] = bytes.str();
    }
    return files;
}

class CommandLineReport : public testing::TestWithParam<ReportCall> { };

TEST_P(CommandLineReport, WritesTheReportsAskedFor)
{
    const auto& call = GetParam();
    TemporaryFolder folder;
    for (const auto& [name, bytes] : call.before) {
        // A bare name such as s has an empty parent path, so "." stands in for it; work/ names get
        // their work folder made. The paths are relative and so count on the temporary folder
        // being the current one.
        std::filesystem::create_directories(std::filesystem::path(name).parent_path().empty()
                ? std::filesystem::path(".")
                : std::filesystem::path(name).parent_path());
        folder.write(name, bytes);
    }
    std::ostringstream out;
    std::ostringstream err;

    const int status = cli::run_command_line(call.arguments, out, err);

    EXPECT_EQ(status, call.status);
    EXPECT_EQ(out.str(), call.out);
    EXPECT_EQ(err.str(), call.err);
    // Comparing the whole folder also catches a report nobody asked for, a leftover file or a
    // changed input.
    EXPECT_EQ(files_of(folder.path()), call.after);
}

const Files EN_INPUTS { { EN_SKELETON, SKELETON }, { EN_OLD, OLD } };
const Files EN_WRITTEN { { EN_SKELETON, SKELETON }, { EN_OLD, OLD }, { EN_NEW, NEW } };

// Takes files by value, so the shared constants stay as they are. A name found in both gets the
// bytes from more.
Files with(Files files, const Files& more)
{
    for (const auto& [name, bytes] : more)
        files[name] = bytes;
    return files;
}

// The French reports are given their names with \xE7 for ç, while the file names and console lines
// use the table's spelling. The literal is split after \xE7 because the a that follows would be
// read as another hex digit. For all, the total line adds two runs of 2 carried and 1 to
// translate, which makes 4 and 2. The failing case has no old file: it must write nothing and keep
// the earlier report.
INSTANTIATE_TEST_SUITE_P(Calls, CommandLineReport,
    testing::Values(
        ReportCall { "english_command_writes_Report_", EN_INPUTS, { "vantor-en" }, 0, ran(EN_NEW + " and " + EN_REPORT), "",
            with(EN_WRITTEN, { { EN_REPORT, report(EN_OLD, EN_SKELETON) } }) },
        ReportCall { "french_command_writes_Rapport_", { { FR_SKELETON, SKELETON }, { FR_OLD, OLD } },
            { "MIS_A_JOUR_VANTOR" }, 0, ran(FR_NEW + " and " + FR_REPORT), "",
            { { FR_SKELETON, SKELETON }, { FR_OLD, OLD }, { FR_NEW, NEW },
                { FR_REPORT,
                    report("Vantor_fran\xE7" "ais_vers_autre_langue.TXT",
                        "Squelette_Vantor_fran\xE7" "ais_vers_autre_langue.TXT") } } },
        ReportCall { "quiet_still_writes_it", EN_INPUTS, { "--quiet", "vantor-en" }, 0, "", "",
            with(EN_WRITTEN, { { EN_REPORT, report(EN_OLD, EN_SKELETON) } }) },
        ReportCall { "no_report_leaves_an_earlier_one", with(EN_INPUTS, { { EN_REPORT, "earlier" } }),
            { "--no-report", "vantor-en" }, 0, ran(EN_NEW), "", with(EN_WRITTEN, { { EN_REPORT, "earlier" } }) },
        ReportCall { "command_with_a_report_named", EN_INPUTS, { "vantor-en", "--report", "mine.txt" }, 0,
            ran(EN_NEW + " and mine.txt"), "",
            with(EN_WRITTEN, { { "mine.txt", report(EN_OLD, EN_SKELETON) } }) },
        ReportCall { "command_in_a_folder_writes_it_there",
            { { "work/" + EN_SKELETON, SKELETON }, { "work/" + EN_OLD, OLD } }, { "vantor-en", "work" }, 0,
            cli::prefixed_lines("work: ", ran(EN_NEW + " and " + EN_REPORT)), "",
            { { "work/" + EN_SKELETON, SKELETON }, { "work/" + EN_OLD, OLD }, { "work/" + EN_NEW, NEW },
                { "work/" + EN_REPORT, report(EN_OLD, EN_SKELETON) } } },
        ReportCall { "all_writes_each_commands_own",
            { { EN_SKELETON, SKELETON }, { EN_OLD, OLD }, { FR_SKELETON, SKELETON }, { FR_OLD, OLD } }, { "all" }, 0,
            cli::prefixed_lines("vantor-en: ", ran(EN_NEW + " and " + EN_REPORT))
                + cli::prefixed_lines("vantor-fr: ", ran(FR_NEW + " and " + FR_REPORT))
                + "1 folder, 2 runs, 2 new files written, 4 translations carried over, 2 to translate, 0 failed\n",
            "",
            { { EN_SKELETON, SKELETON }, { EN_OLD, OLD }, { EN_NEW, NEW }, { EN_REPORT, report(EN_OLD, EN_SKELETON) },
                { FR_SKELETON, SKELETON }, { FR_OLD, OLD }, { FR_NEW, NEW },
                { FR_REPORT,
                    report("Vantor_fran\xE7" "ais_vers_autre_langue.TXT",
                        "Squelette_Vantor_fran\xE7" "ais_vers_autre_langue.TXT") } } },
        ReportCall { "files_by_name_write_none", { { "s", SKELETON }, { "o", OLD } },
            { "--skeleton", "s", "--old", "o", "--output", "n" }, 0, ran("n"), "",
            { { "s", SKELETON }, { "o", OLD }, { "n", NEW } } },
        ReportCall { "files_by_name_with_a_report", { { "s", SKELETON }, { "o", OLD } },
            { "--skeleton", "s", "--old", "o", "--output", "n", "--report", "r" }, 0, ran("n and r"), "",
            { { "s", SKELETON }, { "o", OLD }, { "n", NEW }, { "r", report("o", "s") } } },
        ReportCall { "a_run_that_fails_leaves_an_earlier_one", { { EN_SKELETON, SKELETON }, { EN_REPORT, "earlier" } },
            { "vantor-en" }, 1, "",
            "Impossible d'ouvrir le fichier " + EN_OLD + " en lecture." + testing_support::NOT_FOUND + "\n"
            "No presence of the file / Pas de pr\xC3\xA9sence du fichier " + EN_OLD + "\n",
            { { EN_SKELETON, SKELETON }, { EN_REPORT, "earlier" } } }),
    [](const auto& info) { return std::string(info.param.name); });

// A report that cannot be written is an error naming it; the new file
// stays written.
TEST(CommandLineReportNotWritten, IsAnErrorAndTheNewFileStays)
{
    TemporaryFolder folder;
    folder.write("s", SKELETON);
    folder.write("o", OLD);
    // A folder already holds the report's name, so the report cannot be written there while n
    // still can.
    std::filesystem::create_directory("r");
    std::ostringstream out;
    std::ostringstream err;

    const int status = cli::run_command_line({ "--skeleton", "s", "--old", "o", "--output", "n", "--report", "r" }, out, err);

    EXPECT_EQ(status, 1);
    // The new file is announced although the status is 1, and the report is left out of the wrote
    // line.
    EXPECT_EQ(out.str(), ran("n"));
    const auto message = "The report could not be written / Le rapport n'a pas pu \xC3\xAAtre \xC3\xA9" "crit : r\n";
    // Only the end is compared, so any reason printed before it may differ between systems; the
    // full text is shown if the check fails.
    EXPECT_TRUE(err.str().ends_with(message)) << err.str();
    EXPECT_EQ(folder.read("n"), NEW);
    // The folder in the way must not be replaced by a file.
    EXPECT_TRUE(std::filesystem::is_directory("r"));
}

}
