#include "cli/command_line.h"

#include "testing/failure_reasons.h"
#include "testing/pipe_without_writer.h"
#include "testing/system_features.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using testing_support::A_FOLDER;
using testing_support::NOT_FOUND;
using testing_support::SHORT_WRITE_FULL;
using testing_support::TemporaryFolder;

struct Result {
    int status;
    std::string out;
    std::string err;
};

Result run(const std::vector<std::string>& arguments)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run_command_line(arguments, out, err);
    return { status, out.str(), err.str() };
}

const std::string skeleton_text = "A\r\n\r\nB\r\n\r\nC\r\n\r\n";
const std::string old_text = "A\r\nUn\r\nB\r\nDeux\r\n";
const std::string new_text = "A\r\nUn\r\nB\r\nDeux\r\nC\r\n\r\n";

struct Command {
    std::string name;
    std::size_t row;
};

void PrintTo(const Command& command, std::ostream* out)
{
    *out << command.name;
}

class CommandLineCommands : public testing::TestWithParam<Command> { };

TEST_P(CommandLineCommands, RunsExactlyItsOwnRow)
{
    TemporaryFolder folder;
    for (const auto& row : update::COMMAND_TABLE) {
        folder.write(std::string(row.skeleton), skeleton_text);
        folder.write(std::string(row.old_translation), old_text);
    }
    const auto result = run({ GetParam().name });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.err, "");
    const auto& row = update::COMMAND_TABLE[GetParam().row];
    EXPECT_EQ(result.out,
        "3 pairs written, 2 translations carried over, 1 to translate\nwrote " + std::string(row.new_translation)
            + " and " + (GetParam().row < 2 ? "Report_" : "Rapport_") + std::string(row.old_translation) + "\n");
    for (std::size_t k = 0; k < update::COMMAND_TABLE.size(); ++k) {
        const std::string new_name(update::COMMAND_TABLE[k].new_translation);
        ASSERT_EQ(folder.exists(new_name), k == GetParam().row) << new_name;
    }
    EXPECT_EQ(folder.read(std::string(update::COMMAND_TABLE[GetParam().row].new_translation)), new_text);
}

INSTANTIATE_TEST_SUITE_P(Names, CommandLineCommands,
    testing::Values(Command { "Vantor_updating", 0 }, Command { "vantor-en", 0 }, Command { "Quorila_updating", 1 },
        Command { "quorila-en", 1 }, Command { "MIS_A_JOUR_VANTOR", 2 }, Command { "vantor-fr", 2 },
        Command { "Mise_a_jour_Quorila", 3 }, Command { "quorila-fr", 3 }),
    [](const auto& info) {
        auto name = info.param.name;
        std::replace(name.begin(), name.end(), '-', '_');
        return name;
    });

TEST(CommandLine, ExplicitFilesInAnotherFolder)
{
    TemporaryFolder folder;
    std::filesystem::create_directory("work");
    folder.write("work/s.txt", skeleton_text);
    folder.write("work/o.txt", old_text);
    const auto result = run({ "--quiet", "-C", "work", "--skeleton", "s.txt", "--old=o.txt", "--output", "n.txt" });
    std::filesystem::current_path(folder.path());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(folder.read("work/n.txt"), new_text);
}

TEST(CommandLine, EveryErrorBoxIsALineOnStandardError)
{
    TemporaryFolder folder;
    const auto result = run({ "vantor-en" });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "Impossible d'ouvrir le fichier Skeleton_Vantor_English_to_another_language.TXT en lecture." + NOT_FOUND + "\n"
        "No presence of the file / Pas de présence du fichier Skeleton_Vantor_English_to_another_language.TXT\n");
}

#ifndef _WIN32
TEST(CommandLine, FullDiskIsAnError)
{
    TemporaryFolder folder;
    folder.write("s", skeleton_text);
    folder.write("o", old_text);
    const auto result = run({ "--skeleton", "s", "--old", "o", "--output", "/dev/full" });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, SHORT_WRITE_FULL + "\n");
}
#endif

struct Pairless {
    const char* name;
    std::optional<std::string> skeleton; // none: a named pipe that nothing writes to
    std::string message;
};

void PrintTo(const Pairless& pairless, std::ostream* out)
{
    *out << pairless.name;
}

class CommandLinePairless : public testing::TestWithParam<Pairless> { };

TEST_P(CommandLinePairless, IsAnErrorAndTheEarlierOutputStays)
{
    TemporaryFolder folder;
    std::optional<testing_support::PipeWithoutWriter> pipe;
    if (GetParam().skeleton)
        folder.write("s", *GetParam().skeleton);
    else if (testing_support::NAMED_PIPES)
        pipe.emplace("s");
    else
        GTEST_SKIP() << "no named pipes here";
    folder.write("o", old_text);
    folder.write("n", "A\r\nmy own work\r\n");
    const auto result = run({ "--skeleton", "s", "--old", "o", "--output", "n" });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "No pair of lines in the skeleton / Aucune paire de lignes dans le squelette s" + GetParam().message + "\n");
    EXPECT_EQ(folder.read("n"), "A\r\nmy own work\r\n");
}

INSTANTIATE_TEST_SUITE_P(Skeletons, CommandLinePairless,
    testing::Values(Pairless { "empty", "", "" }, Pairless { "one_line", "A", "" },
        Pairless { "line_feeds_alone", "A\n\nB\n\n",
            " (lines ended by LF alone: save it with CR LF line ends / "
            "lignes terminées par LF seul : enregistrez-le avec des fins de ligne CR LF)" },
        Pairless { "named_pipe_without_writer", std::nullopt, "" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, TooManyLinesIsOneError)
{
    TemporaryFolder folder;
    std::string lines;
    for (int k = 0; k < 100000; ++k)
        lines += "x\r\n";
    folder.write("s", lines);
    folder.write("o", old_text);
    const auto result = run({ "--skeleton", "s", "--old", "o", "--output", "n" });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "More than 100000 lines in the file / Plus de 100000 lignes dans le fichier s\n");
    EXPECT_FALSE(folder.exists("n"));
}

TEST(CommandLine, WarningsFollowTheFigures)
{
    TemporaryFolder folder;
    folder.write("s", "A\r\n\r\nB\r\n\r\nlast");
    folder.write("o", "A\r\nUn\r\nA\r\nEins\r\nGone\r\nParti\r\nOld\r\nVieux\r\n");
    const auto result = run({ "--skeleton", "s", "--old", "o", "--output", "n" });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
        "2 pairs written, 1 translations carried over, 1 to translate\n"
        "wrote n\n"
        "warning: 2 wordings of the old file matched no wording of the skeleton; "
        "their translations are not in the new file / 2 libellés de l'ancien fichier sans libellé égal dans le "
        "squelette ; leurs traductions ne sont pas dans le nouveau fichier\n"
        "warning: 1 wording occurs more than once in the old file with different translations; "
        "the new file has the one the lookup found / 1 libellé plusieurs fois dans l'ancien fichier avec des "
        "traductions différentes ; le nouveau fichier a celle que la recherche a trouvée\n"
        "warning: the skeleton has an odd number of lines; its last wording has no translation line "
        "and is not in the new file / le squelette a un nombre impair de lignes ; son dernier libellé n'a pas de "
        "ligne de traduction et n'est pas dans le nouveau fichier\n");
}

TEST(CommandLine, BareLineFeedsAreWarnedAbout)
{
    TemporaryFolder folder;
    folder.write("s", "A\r\n\r\nB\nC\r\n\r\n");
    folder.write("o", "A\r\nUn\r\n");
    const auto result = run({ "--skeleton", "s", "--old", "o", "--output", "n" });
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
        "2 pairs written, 1 translations carried over, 1 to translate\n"
        "wrote n\n"
        "warning: the skeleton holds a line feed without a carriage return before it; "
        "such a file is read as fewer, longer lines / le squelette contient un LF sans CR avant lui ; un tel "
        "fichier est lu en lignes moins nombreuses et plus longues\n");
}

// The earlier new file: kept as .bak when it differs, said after the
// figures unless quiet; replaced silently when it is the same.
TEST(CommandLine, SaysWhereTheEarlierNewFileWasKept)
{
    const struct {
        const char* name;
        std::vector<std::string> options;
        std::string earlier;
        std::string out;
        bool kept;
    } cases[] = {
        { "differs", {}, "begun\r\n",
            "3 pairs written, 2 translations carried over, 1 to translate\n"
            "wrote n.txt\n"
            "kept the earlier n.txt as n.txt.bak\n",
            true },
        { "differs_quiet", { "--quiet" }, "begun\r\n", "", true },
        { "identical", {}, new_text, "3 pairs written, 2 translations carried over, 1 to translate\nwrote n.txt\n",
            false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        folder.write("s", skeleton_text);
        folder.write("o", old_text);
        folder.write("n.txt", c.earlier);
        auto arguments = c.options;
        for (const char* argument : { "--skeleton", "s", "--old", "o", "--output", "n.txt" })
            arguments.emplace_back(argument);
        const auto result = run(arguments);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(folder.read("n.txt"), new_text);
        ASSERT_EQ(folder.exists("n.txt.bak"), c.kept);
        if (c.kept) {
            EXPECT_EQ(folder.read("n.txt.bak"), c.earlier);
        }
    }
}

TEST(CommandLine, EarlierFileThatCannotBeKeptIsAnError)
{
    TemporaryFolder folder;
    folder.write("s", skeleton_text);
    folder.write("o", old_text);
    folder.write("n.txt", "begun\r\n");
    std::filesystem::create_directory("n.txt.bak");
    const auto result = run({ "--skeleton", "s", "--old", "o", "--output", "n.txt" });
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "Cannot keep the earlier file as n.txt.bak / Impossible de garder l'ancien fichier sous n.txt.bak" + A_FOLDER
            + "\n");
    EXPECT_EQ(folder.read("n.txt"), "begun\r\n");
}

// An output that is a link to a file other than the inputs: the link is
// replaced (and kept as .bak), what it leads to stays as it was.
// A second name of another file is replaced, that file untouched; a
// symbolic link is followed, and the file it leads to replaced.
TEST(CommandLine, OutputLinkedElsewhere)
{
    for (const bool symbolic : { false, true }) {
        if (symbolic && !testing_support::SYMBOLIC_LINKS)
            continue;
        SCOPED_TRACE(symbolic ? "symbolic" : "hard");
        TemporaryFolder folder;
        folder.write("s", skeleton_text);
        folder.write("o", old_text);
        folder.write("elsewhere", "someone else's file\r\n");
        if (symbolic)
            std::filesystem::create_symlink("elsewhere", "n.txt");
        else
            std::filesystem::create_hard_link("elsewhere", "n.txt");
        const auto result = run({ "--quiet", "--skeleton", "s", "--old", "o", "--output", "n.txt" });
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.err, "");
        EXPECT_EQ(folder.read("elsewhere"), symbolic ? new_text : "someone else's file\r\n");
        EXPECT_EQ(std::filesystem::is_symlink("n.txt"), symbolic);
        EXPECT_EQ(folder.read("n.txt"), new_text);
        EXPECT_EQ(folder.read(symbolic ? "elsewhere.bak" : "n.txt.bak"), "someone else's file\r\n");
    }
}

// A command whose new file's name is a link to its old translation file,
// as the window once wrote through: refused before anything is read, the
// old file and the link as they were.
TEST(CommandLine, NewFileLinkedToTheOldFileIsRefused)
{
    const auto& row = update::COMMAND_TABLE[0];
    const std::string old_name(row.old_translation);
    const std::string new_name(row.new_translation);
    for (const bool symbolic : { false, true }) {
        if (symbolic && !testing_support::SYMBOLIC_LINKS)
            continue;
        SCOPED_TRACE(symbolic ? "symbolic" : "hard");
        TemporaryFolder folder;
        folder.write(std::string(row.skeleton), skeleton_text);
        folder.write(old_name, old_text);
        if (symbolic)
            std::filesystem::create_symlink(old_name, new_name);
        else
            std::filesystem::create_hard_link(old_name, new_name);
        const auto result = run({ std::string(row.control) });
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
            "quorila-vantor-update: the output " + new_name + " is the same file as the input " + old_name + "\n"
            "Try 'quorila-vantor-update --help' for more information.\n");
        EXPECT_EQ(folder.read(old_name), old_text);
        EXPECT_EQ(std::filesystem::is_symlink(new_name), symbolic);
        EXPECT_TRUE(std::filesystem::equivalent(new_name, old_name));
        EXPECT_FALSE(folder.exists(new_name + ".bak"));
    }
}

struct Usage {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

void PrintTo(const Usage& usage, std::ostream* out)
{
    *out << usage.name;
}

class CommandLineUsage : public testing::TestWithParam<Usage> { };

TEST_P(CommandLineUsage, IsRefusedWithStatusTwo)
{
    TemporaryFolder folder;
    folder.write("s", skeleton_text);
    folder.write("o", old_text);
    std::filesystem::create_hard_link("o", "hard-link-to-o");
    std::filesystem::create_hard_link("o", "kept.bak");
    if (testing_support::SYMBOLIC_LINKS) {
        std::filesystem::create_symlink("s", "link-to-s");
        std::filesystem::create_symlink("kept", "link-to-kept");
    } else if (std::string(GetParam().name).find("symbolic_link") != std::string::npos)
        GTEST_SKIP() << "no symbolic links here";
    const auto result = run(GetParam().arguments);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
        "quorila-vantor-update: " + GetParam().message + "\n"
        "Try 'quorila-vantor-update --help' for more information.\n");
    EXPECT_EQ(folder.read("s"), skeleton_text);
    EXPECT_EQ(folder.read("o"), old_text);
}

INSTANTIATE_TEST_SUITE_P(Arguments, CommandLineUsage,
    testing::Values(Usage { "nothing", {}, "no command given" },
        Usage { "unknown_command", { "vantor" },
            "unknown command vantor; the commands are vantor-en or Vantor_updating, quorila-en or Quorila_updating, "
            "vantor-fr or MIS_A_JOUR_VANTOR, quorila-fr or Mise_a_jour_Quorila, all" },
        Usage { "alias_in_another_case", { "Vantor-EN" }, "unknown command Vantor-EN; did you mean vantor-en?" },
        Usage { "alias_with_underscore", { "quorila_fr" }, "unknown command quorila_fr; did you mean quorila-fr?" },
        Usage { "control_name_in_another_case", { "mis_a_jour_vantor" },
            "unknown command mis_a_jour_vantor; did you mean MIS_A_JOUR_VANTOR?" },
        Usage { "control_name_with_dashes", { "Quorila-updating" },
            "unknown command Quorila-updating; did you mean Quorila_updating?" },
        Usage { "alias_with_a_letter_more", { "vantor-enn" }, "unknown command vantor-enn; did you mean vantor-en?" },
        Usage { "control_name_with_a_letter_more", { "MISE_A_JOUR_VANTOR" },
            "unknown command MISE_A_JOUR_VANTOR; did you mean MIS_A_JOUR_VANTOR?" },
        Usage { "two_edits_and_a_case", { "Quorila_updatin" }, "unknown command Quorila_updatin; did you mean Quorila_updating?" },
        Usage { "a_letter_left_out_and_one_changed", { "vantorfz" }, "unknown command vantorfz; did you mean vantor-fr?" },
        Usage { "equally_near_names_give_the_first", { "vantor-xn" }, "unknown command vantor-xn; did you mean vantor-en?" },
        Usage { "three_edits_is_not_a_slip", { "vantor-enxxx" },
            "unknown command vantor-enxxx; the commands are vantor-en or Vantor_updating, quorila-en or "
            "Quorila_updating, vantor-fr or MIS_A_JOUR_VANTOR, quorila-fr or Mise_a_jour_Quorila, all" },
        Usage { "all_in_capitals", { "ALL" }, "unknown command ALL; did you mean all?" },
        Usage { "unknown_option", { "--force", "vantor-en" }, "unknown option --force" },
        Usage { "two_commands", { "vantor-en", "quorila-en" }, "one command at a time, not vantor-en and quorila-en" },
        Usage { "partial_files", { "--skeleton", "s", "--old", "o" }, "--skeleton, --old and --output go together" },
        Usage { "files_and_command", { "vantor-en", "--skeleton", "s", "--old", "o", "--output", "n" },
            "give a command or --skeleton, --old and --output, not both" },
        Usage { "missing_value", { "vantor-en", "-C" }, "-C needs a value" },
        Usage { "repeated_option", { "--old", "o", "--old", "o" }, "--old is given twice" },
        Usage { "output_is_the_skeleton", { "--skeleton", "s", "--old", "o", "--output", "s" },
            "the output s is the same file as the input s" },
        Usage { "output_links_to_the_old_file", { "--skeleton", "s", "--old", "o", "--output", "hard-link-to-o" },
            "the output hard-link-to-o is the same file as the input o" },
        Usage { "output_is_a_symbolic_link_to_the_skeleton", { "--skeleton", "s", "--old", "o", "--output", "link-to-s" },
            "the output link-to-s is the same file as the input s" },
        Usage { "output_would_keep_its_earlier_file_over_the_old_file",
            { "--skeleton", "s", "--old", "o", "--output", "kept" },
            "the output kept keeps an earlier file as kept.bak, which is the input o" },
        // Kept beside the file the link leads to.
        Usage { "output_through_a_symbolic_link_would_keep_its_earlier_file_over_the_old_file",
            { "--skeleton", "s", "--old", "o", "--output", "link-to-kept" },
            "the output link-to-kept keeps an earlier file as kept.bak, which is the input o" },
        Usage { "report_and_no_report", { "--report", "r", "--no-report", "vantor-en" },
            "--report and --no-report do not go together" },
        Usage { "report_twice", { "--report", "r", "--report=q", "vantor-en" }, "--report is given twice" },
        Usage { "report_without_a_name", { "--report=", "vantor-en" }, "--report needs a file" },
        Usage { "report_without_a_value", { "vantor-en", "--report" }, "--report needs a value" },
        Usage { "jobs_none", { "-j", "0", "all", "a", "b" }, "-j needs a number of jobs, 1 or more, not 0" },
        Usage { "jobs_below_none", { "all", "a", "--jobs", "-2" }, "--jobs needs a number of jobs, 1 or more, not -2" },
        Usage { "jobs_with_a_sign", { "--jobs=+2", "all", "a" }, "--jobs needs a number of jobs, 1 or more, not +2" },
        Usage { "jobs_not_a_number", { "-j", "4x", "all", "a" }, "-j needs a number of jobs, 1 or more, not 4x" },
        Usage { "jobs_beyond_any_count", { "-j", "99999999999999999999999", "all", "a" },
            "-j needs a number of jobs, 1 or more, not 99999999999999999999999" },
        Usage { "jobs_empty", { "--jobs=", "all", "a" }, "--jobs needs a number of jobs" },
        Usage { "jobs_without_a_value", { "all", "a", "-j" }, "-j needs a value" },
        Usage { "jobs_twice", { "-j", "2", "--jobs=3", "all", "a" }, "--jobs is given twice" },
        Usage { "report_of_all", { "--report", "r", "all" }, "--report names the report of one run, not of all" },
        Usage { "report_of_several_folders", { "--report", "r", "vantor-en", "a", "b" },
            "--report names the report of one run, not of several folders" },
        Usage { "report_is_the_skeleton", { "--skeleton", "s", "--old", "o", "--output", "n", "--report", "s" },
            "the report s is the same file as the input s" },
        Usage { "report_links_to_the_old_file",
            { "--skeleton", "s", "--old", "o", "--output", "n", "--report", "hard-link-to-o" },
            "the report hard-link-to-o is the same file as the input o" },
        Usage { "report_is_the_output_not_yet_written",
            { "--skeleton", "s", "--old", "o", "--output", "n", "--report", "./n" },
            "the report ./n is the same file as the output n" },
        Usage { "report_is_where_the_earlier_output_is_kept",
            { "--skeleton", "s", "--old", "o", "--output", "n", "--report", "n.bak" },
            "the report n.bak is the name an earlier output n is kept under" },
        Usage { "report_of_a_command_is_its_old_file", { "--report", "./Vantor_English_to_another_language.TXT", "vantor-en" },
            "the report ./Vantor_English_to_another_language.TXT is the same file as the input "
            "Vantor_English_to_another_language.TXT" }),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFolder {
    const char* name;
    std::vector<std::string> arguments;
    std::string reason;
    bool refused_to_anyone = true; // false: the superuser may enter it
};

void PrintTo(const BadFolder& bad_folder, std::ostream* out)
{
    *out << bad_folder.name;
}

class CommandLineBadFolder : public testing::TestWithParam<BadFolder> { };

// The command line is right and the folder is not: one line that names the
// folder and says why, no usage, and no run anywhere else.
TEST_P(CommandLineBadFolder, IsOneErrorLine)
{
#ifdef _WIN32
    if (!GetParam().refused_to_anyone)
        GTEST_SKIP() << "no permission bits keep a folder closed here";
#else
    if (!GetParam().refused_to_anyone && ::geteuid() == 0)
        GTEST_SKIP() << "the superuser enters any folder";
#endif
    TemporaryFolder folder;
    folder.write(std::string(update::COMMAND_TABLE[0].skeleton), skeleton_text);
    folder.write(std::string(update::COMMAND_TABLE[0].old_translation), old_text);
    folder.write("plain", "");
    std::filesystem::create_directories("work/locked");
    std::filesystem::permissions("work/locked", std::filesystem::perms::none);
    const auto result = run(GetParam().arguments);
    std::filesystem::current_path(folder.path());
    std::filesystem::permissions("work/locked", std::filesystem::perms::owner_all);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "quorila-vantor-update: cannot change to folder " + GetParam().reason + "\n");
    EXPECT_FALSE(folder.exists(std::string(update::COMMAND_TABLE[0].new_translation)));
}

INSTANTIATE_TEST_SUITE_P(Folders, CommandLineBadFolder,
    testing::Values(BadFolder { "missing", { "-C", "nowhere", "vantor-en" }, "nowhere — no such file / fichier introuvable" },
        BadFolder { "a_file", { "-C", "plain", "vantor-en" }, "plain — it is not a folder / ce n'est pas un dossier" },
        BadFolder { "second_of_two", { "-C", "work", "-C", "nowhere", "vantor-en" },
            "nowhere — no such file / fichier introuvable" },
        BadFolder { "not_to_be_entered", { "-C", "work/locked", "vantor-en" }, "work/locked — permission denied / accès refusé", false },
        BadFolder { "with_explicit_files", { "-C", "nowhere", "--skeleton", "s", "--old", "o", "--output", "n" },
            "nowhere — no such file / fichier introuvable" }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLine, HelpAndVersion)
{
    const auto help = run({ "--help" });
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with(
        "Usage: quorila-vantor-update [-C DIR] [--quiet] [--no-report | --report FILE] [-j N] COMMAND [DIR...]\n"));
    EXPECT_NE(help.out.find("\n  all\n"), std::string::npos);
    EXPECT_NE(help.out.find("vantor-fr, MIS_A_JOUR_VANTOR"), std::string::npos);
    const auto version = run({ "--version" });
    EXPECT_EQ(version.status, 0);
    // The window's version label follows, so that the two can be matched.
    EXPECT_EQ(version.out, "quorila-vantor-update " QV_VERSION " (Version : 20/02/2014)\n");
}

#ifndef _WIN32
// The installed program, as a script would call it. (On Windows, the table
// of command-line cases run under Wine does this.)
TEST(CommandLineProgram, ExitStatusAndStreams)
{
    TemporaryFolder folder;
    folder.write("Skeleton_Quorila_English_to_another_language.TXT", skeleton_text);
    folder.write("Quorila_English_to_another_language.TXT", old_text);
    const std::string program = QV_CLI_PROGRAM;
    ASSERT_EQ(std::system((program + " quorila-en >out 2>err").c_str()), 0);
    EXPECT_EQ(folder.read("out"),
        "3 pairs written, 2 translations carried over, 1 to translate\n"
        "wrote New_Quorila_English_to_another_language.TXT and Report_Quorila_English_to_another_language.TXT\n");
    EXPECT_EQ(folder.read("New_Quorila_English_to_another_language.TXT"), new_text);
    const int status = std::system((program + " vantor-en >out 2>err").c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(folder.read("out"), "");
    EXPECT_NE(folder.read("err").find("No presence of the file"), std::string::npos);
    EXPECT_EQ(WEXITSTATUS(std::system((program + " bogus >out 2>err").c_str())), 2);
}

struct Unwritable {
    const char* name;
    std::string arguments;
    const char* output; // the shell's redirection of standard output
    int status;
    std::string err;
    bool new_file;
};

void PrintTo(const Unwritable& unwritable, std::ostream* out)
{
    *out << unwritable.name;
}

class CommandLineProgramOutput : public testing::TestWithParam<Unwritable> { };

// A script reads the figures on standard output: when they cannot be
// written, the run is not a success, and standard error says why. The new
// file stays as the run left it.
TEST_P(CommandLineProgramOutput, ThatCannotBeWrittenIsAnError)
{
    TemporaryFolder folder;
    folder.write("Skeleton_Quorila_English_to_another_language.TXT", skeleton_text);
    folder.write("Quorila_English_to_another_language.TXT", old_text);
    const std::string program = QV_CLI_PROGRAM;
    const int status
        = std::system((program + " " + GetParam().arguments + " " + GetParam().output + " 2>err").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), GetParam().status);
    EXPECT_EQ(folder.read("err"), GetParam().err);
    EXPECT_EQ(folder.exists("New_Quorila_English_to_another_language.TXT"), GetParam().new_file);
    if (GetParam().new_file) {
        EXPECT_EQ(folder.read("New_Quorila_English_to_another_language.TXT"), new_text);
    }
}

const std::string full = "quorila-vantor-update: cannot write to standard output: No space left on device\n";
const std::string closed = "quorila-vantor-update: cannot write to standard output: Bad file descriptor\n";

INSTANTIATE_TEST_SUITE_P(Outputs, CommandLineProgramOutput,
    testing::Values(Unwritable { "figures_to_a_full_disk", "quorila-en", ">/dev/full", 1, full, true },
        Unwritable { "figures_to_a_closed_output", "quorila-en", ">&-", 1, closed, true },
        Unwritable { "help_to_a_full_disk", "--help", ">/dev/full", 1, full, false },
        Unwritable { "version_to_a_closed_output", "--version", ">&-", 1, closed, false },
        Unwritable { "failed_run_to_a_full_disk", "vantor-en", ">/dev/full", 1,
            "Impossible d'ouvrir le fichier Skeleton_Vantor_English_to_another_language.TXT en lecture." + NOT_FOUND
                + "\nNo presence of the file / Pas de présence du fichier "
                  "Skeleton_Vantor_English_to_another_language.TXT\n",
            false },
        Unwritable { "quiet_writes_nothing_there", "--quiet quorila-en", ">&-", 0, "", true },
        Unwritable { "usage_error_keeps_its_status", "--force quorila-en", ">/dev/full", 2,
            "quorila-vantor-update: unknown option --force\n"
            "Try 'quorila-vantor-update --help' for more information.\n",
            false }),
    [](const auto& info) { return std::string(info.param.name); });
#endif

// A name holding control characters stays on its one line.
TEST(CommandLine, ControlCharactersInNamesAreWrittenOut)
{
    TemporaryFolder folder;
    folder.write("s", skeleton_text);
    folder.write("o", old_text);
    const auto result = run({ "--skeleton", "s", "--old", "o", "--output", "no\nwhere\t/n.txt" });
    EXPECT_EQ(result.status, 1);
    // Then why, in the words of the system: no such folder on Linux, a name
    // Windows takes for none.
    const std::string message = "Impossible d'ouvrir le fichier no\\nwhere\\t/n.txt en \xC3\xA9" "criture. \xE2\x80\x94 ";
    EXPECT_TRUE(result.err.starts_with(message)) << result.err;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1);
#ifndef _WIN32
    EXPECT_EQ(result.err, "Impossible d'ouvrir le fichier no\\nwhere\\t/n.txt en \xC3\xA9" "criture." + NOT_FOUND + "\n");
#endif
}

}
