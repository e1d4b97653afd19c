// One call over many folders, and `all`: which runs are made where, the
// prefix of every line, the total line and the exit status.

#include "cli/command_line.h"

#include "testing/failure_reasons.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using testing_support::A_FOLDER;
using testing_support::NOT_FOUND;
using testing_support::TemporaryFolder;

// Each wording is followed by the line for its translation, empty in the skeleton. OLD translates
// A and B but lacks C, so the merge gives NEW, where C keeps its empty line. That makes the
// numbers of FIGURES: 3 pairs, 2 carried over, 1 to translate.
const std::string SKELETON = "A\r\n\r\nB\r\n\r\nC\r\n\r\n";
const std::string OLD = "A\r\nUn\r\nB\r\nDeux\r\n";
const std::string NEW = "A\r\nUn\r\nB\r\nDeux\r\nC\r\n\r\n";
const std::string FIGURES = "3 pairs written, 2 translations carried over, 1 to translate\n";

const std::string VANTOR_EN_SKELETON = "Skeleton_Vantor_English_to_another_language.TXT";
const std::string VANTOR_EN_OLD = "Vantor_English_to_another_language.TXT";
const std::string VANTOR_EN_NEW = "New_Vantor_English_to_another_language.TXT";
const std::string QUORILA_EN_SKELETON = "Skeleton_Quorila_English_to_another_language.TXT";
const std::string QUORILA_EN_OLD = "Quorila_English_to_another_language.TXT";
const std::string QUORILA_EN_NEW = "New_Quorila_English_to_another_language.TXT";
const std::string VANTOR_FR_SKELETON = "Squelette_Vantor_français_vers_autre_langue.TXT";
// The byte E7 is ç in Windows-1252. The literal is cut after it because a hexadecimal escape takes
// in all the hexadecimal digits that follow, and the "a" of "ais" is one.
const std::string VANTOR_FR_SKELETON_1252 = "Squelette_Vantor_fran\xe7" "ais_vers_autre_langue.TXT";
const std::string VANTOR_FR_OLD = "Vantor_français_vers_autre_langue.TXT";
const std::string VANTOR_FR_NEW = "Nouveau_Vantor_français_vers_autre_langue.TXT";
const std::string QUORILA_FR_SKELETON = "Squelette_Quorila_français_vers_autre_langue.TXT";
const std::string QUORILA_FR_OLD = "Quorila_français_vers_autre_langue.TXT";
const std::string QUORILA_FR_NEW = "Nouveau_Quorila_français_vers_autre_langue.TXT";

const std::string NO_SKELETON = ": no skeleton of the four commands here / aucun squelette des quatre commandes ici\n";

// The last line of a call. As each new file here comes from the same inputs, the translation
// figures follow from the number written: total(2, 3, 3, 0) reads "2 folders, 3 runs, 3 new files
// written, 6 translations carried over, 3 to translate, 0 failed".
std::string total(int folders, int runs, int written, int failed)
{
    // "1 folder", the other figures' words as they are whatever the number.
    return std::to_string(folders) + (folders == 1 ? " folder, " : " folders, ") + std::to_string(runs) + " runs, "
        + std::to_string(written)
        + " new files written, " + std::to_string(2 * written) + " translations carried over, "
        + std::to_string(written) + " to translate, " + std::to_string(failed) + " failed\n";
}

// The figures of a run, then what it wrote: the new file and its report,
// each line after the run's prefix.
std::string ran(const std::string& prefix, const std::string& new_file)
{
    const bool french = new_file.starts_with("Nouveau_");
    // Cuts off "Nouveau_" (8 characters) or "New_" (4), which leaves the old file's name; the
    // report is named after that, so "New_X.TXT" goes with "Report_X.TXT".
    const auto base = new_file.substr(french ? 8 : 4);
    return prefix + FIGURES + prefix + "wrote " + new_file + " and " + (french ? "Rapport_" : "Report_") + base + "\n";
}

// A file to put in place before the call.
struct File {
    std::string path; // from the test's folder
    std::string bytes;
};

// The inputs of one command in one folder.
std::vector<File> inputs(const std::string& folder, const std::string& skeleton, const std::string& old_file)
{
    // A folder given as "de/" yields a doubled slash, which means the same path, and "." stands
    // for the test's folder itself.
    return { { folder + "/" + skeleton, SKELETON }, { folder + "/" + old_file, OLD } };
}

// Lets a case write its files as a sum. The left side is taken by value, so that a chain of sums
// appends to its own copy and leaves the operands as they were.
std::vector<File> operator+(std::vector<File> a, const std::vector<File>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One call and all it should leave behind. The two outputs are compared byte for byte, so the
// order of their lines counts; the order of the written files does not, as both lists are sorted
// first.
struct FolderCase {
    const char* name;
    std::vector<File> files;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
    std::vector<std::string> written; // new files, from the test's folder
};

// GoogleTest finds this overload by the type's namespace and shows the name in its messages,
// instead of a dump of the object's bytes.
void PrintTo(const FolderCase& folder_case, std::ostream* out)
{
    *out << folder_case.name;
}

// A line's prefix is the folder as it was typed ("de/: "), then the command's name when the call
// was "all". The total line appears with several folders or with "all", not for one command in one
// folder. A folder that cannot be entered, or where "all" finds no skeleton, counts as failed but
// adds no run: with one of three folders missing the figures are total(3, 2, 2, 1). A run that
// starts and fails counts under both, as in total(2, 2, 1, 1). The array uses the strings above,
// so it has to stay below them to be initialised after them.
const FolderCase FOLDER_CASES[] = {
    { "one_folder", inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD), { "vantor-en", "fr" }, 0, ran("fr: ", VANTOR_EN_NEW), "",
        { "fr/" + VANTOR_EN_NEW } },
    { "several_folders",
        inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD) + inputs("de/", VANTOR_EN_SKELETON, VANTOR_EN_OLD),
        { "Vantor_updating", "fr", "de/" }, 0, ran("fr: ", VANTOR_EN_NEW) + ran("de/: ", VANTOR_EN_NEW) + total(2, 2, 2, 0), "",
        { "fr/" + VANTOR_EN_NEW, "de/" + VANTOR_EN_NEW } },
    { "one_folder_missing",
        inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD) + inputs("de", VANTOR_EN_SKELETON, VANTOR_EN_OLD),
        { "vantor-en", "fr", "nowhere", "de" }, 1, ran("fr: ", VANTOR_EN_NEW) + ran("de: ", VANTOR_EN_NEW) + total(3, 2, 2, 1),
        "nowhere: cannot change to folder nowhere — no such file / fichier introuvable\n",
        { "fr/" + VANTOR_EN_NEW, "de/" + VANTOR_EN_NEW } },
    { "one_run_fails",
        inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD) + std::vector<File> { { "de/" + VANTOR_EN_OLD, OLD } },
        { "vantor-en", "de", "fr" }, 1, ran("fr: ", VANTOR_EN_NEW) + total(2, 2, 1, 1),
        "de: Impossible d'ouvrir le fichier " + VANTOR_EN_SKELETON + " en lecture." + NOT_FOUND + "\n"
            + "de: No presence of the file / Pas de présence du fichier " + VANTOR_EN_SKELETON + "\n",
        { "fr/" + VANTOR_EN_NEW } },
    // A run that gets as far as writing and fails there is a failed run
    // too, though it merged.
    { "one_run_merges_and_cannot_write",
        inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD) + inputs("de", VANTOR_EN_SKELETON, VANTOR_EN_OLD)
            + std::vector<File> { { "de/" + VANTOR_EN_NEW + "/inside", "x" } },
        { "vantor-en", "de", "fr" }, 1, ran("fr: ", VANTOR_EN_NEW) + total(2, 2, 1, 1),
        "de: Impossible d'ouvrir le fichier " + VANTOR_EN_NEW + " en écriture." + A_FOLDER + "\n", { "fr/" + VANTOR_EN_NEW } },
    { "all_in_each_folder",
        inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD) + inputs("fr", QUORILA_EN_SKELETON, QUORILA_EN_OLD)
            + inputs("de", VANTOR_FR_SKELETON, VANTOR_FR_OLD),
        { "all", "fr", "de" }, 0,
        ran("fr: vantor-en: ", VANTOR_EN_NEW) + ran("fr: quorila-en: ", QUORILA_EN_NEW) + ran("de: vantor-fr: ", VANTOR_FR_NEW) + total(2, 3, 3, 0), "",
        { "fr/" + VANTOR_EN_NEW, "fr/" + QUORILA_EN_NEW, "de/" + VANTOR_FR_NEW } },
    { "all_with_a_folder_without_skeleton",
        inputs("fr", QUORILA_EN_SKELETON, QUORILA_EN_OLD) + std::vector<File> { { "empty/notes.txt", "x" } },
        { "all", "empty", "fr" }, 1, ran("fr: quorila-en: ", QUORILA_EN_NEW) + total(2, 1, 1, 1), "empty" + NO_SKELETON,
        { "fr/" + QUORILA_EN_NEW } },
#ifndef _WIN32
    // The old file under its Windows spelling is read too; the skeleton
    // under both spellings is still one command, with a warning. (On
    // Windows a name has one spelling.)
    { "all_with_both_spellings_of_a_French_skeleton",
        std::vector<File> { { "fr/" + VANTOR_FR_SKELETON, SKELETON }, { "fr/" + VANTOR_FR_SKELETON_1252, SKELETON },
            { "fr/" + VANTOR_FR_OLD, OLD } },
        { "all", "fr" }, 0,
        ran("fr: vantor-fr: ", VANTOR_FR_NEW)
            + "fr: vantor-fr: warning: the skeleton is present under both spellings of its name, UTF-8 and "
              "Windows-1252; the UTF-8 one is read / le squelette est présent sous les deux graphies de son nom, "
              "UTF-8 et Windows-1252 ; celle en UTF-8 est lue\n"
            + total(1, 1, 1, 0),
        "", { "fr/" + VANTOR_FR_NEW } },
    { "all_with_only_the_Windows_spelling",
        std::vector<File> { { "fr/" + VANTOR_FR_SKELETON_1252, SKELETON }, { "fr/" + VANTOR_FR_OLD, OLD } },
        { "all", "fr" }, 0, ran("fr: vantor-fr: ", VANTOR_FR_NEW) + total(1, 1, 1, 0), "", { "fr/" + VANTOR_FR_NEW } },
#endif
    // Warnings are lines of the run too.
    { "warnings_carry_the_prefix",
        std::vector<File> { { "fr/" + QUORILA_EN_SKELETON, SKELETON }, { "fr/" + QUORILA_EN_OLD, OLD + "Z\r\nZed\r\n" } },
        { "all", "fr" }, 0,
        ran("fr: quorila-en: ", QUORILA_EN_NEW)
            + "fr: quorila-en: warning: 1 wording of the old file matched no wording of the skeleton; "
              "their translations are not in the new file / 1 libellé de l'ancien fichier sans libellé égal "
              "dans le squelette ; leurs traductions ne sont pas dans le nouveau fichier\n"
            + total(1, 1, 1, 0),
        "", { "fr/" + QUORILA_EN_NEW } },
    // So is the line that names the earlier new file kept.
    { "kept_file_carries_the_prefix",
        inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD) + std::vector<File> { { "fr/" + VANTOR_EN_NEW, "earlier" } },
        { "all", "fr" }, 0,
        ran("fr: vantor-en: ", VANTOR_EN_NEW) + "fr: vantor-en: kept the earlier " + VANTOR_EN_NEW + " as " + VANTOR_EN_NEW
            + ".bak\n" + total(1, 1, 1, 0),
        "", { "fr/" + VANTOR_EN_NEW } },
    // A run that stops is reported with its folder and command; the next
    // command still runs.
    { "all_where_one_command_fails",
        std::vector<File> { { "fr/" + VANTOR_EN_SKELETON, SKELETON } } + inputs("fr", QUORILA_FR_SKELETON, QUORILA_FR_OLD),
        { "all", "fr" }, 1, ran("fr: quorila-fr: ", QUORILA_FR_NEW) + total(1, 2, 1, 1),
        "fr: vantor-en: " + ("Impossible d'ouvrir le fichier " + VANTOR_EN_OLD + " en lecture." + NOT_FOUND + "\n")
            + "fr: vantor-en: No presence of the file / Pas de présence du fichier " + VANTOR_EN_OLD + "\n",
        { "fr/" + QUORILA_FR_NEW } },
    { "all_here", inputs(".", VANTOR_EN_SKELETON, VANTOR_EN_OLD) + inputs(".", QUORILA_EN_SKELETON, QUORILA_EN_OLD),
        { "all" }, 0, ran("vantor-en: ", VANTOR_EN_NEW) + ran("quorila-en: ", QUORILA_EN_NEW) + total(1, 2, 2, 0), "",
        { VANTOR_EN_NEW, QUORILA_EN_NEW } },
    { "all_here_without_skeleton", {}, { "all" }, 1, total(1, 0, 0, 1), "." + NO_SKELETON, {} },
    { "all_in_the_C_folder_without_skeleton", std::vector<File> { { "base/sub/notes.txt", "x" } },
        { "-C", "base", "-C", "sub", "all" }, 1, total(1, 0, 0, 1), "base/sub" + NO_SKELETON, {} },
    // Each of them, not only the first: between two runs the call goes
    // back to the -C folder.
    { "folders_taken_from_the_C_folder",
        inputs("base/fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD) + inputs("base/de", VANTOR_EN_SKELETON, VANTOR_EN_OLD)
            + inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD),
        { "-C", "base", "vantor-en", "fr", "de" }, 0, ran("fr: ", VANTOR_EN_NEW) + ran("de: ", VANTOR_EN_NEW) + total(2, 2, 2, 0), "",
        { "base/fr/" + VANTOR_EN_NEW, "base/de/" + VANTOR_EN_NEW } },
    { "quiet_keeps_errors_only", inputs("fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD),
        { "--quiet", "all", "fr", "nowhere" }, 1, "",
        "nowhere: cannot change to folder nowhere — no such file / fichier introuvable\n", { "fr/" + VANTOR_EN_NEW } },
    // A folder that happens to bear a command's name is a folder.
    { "folder_named_like_a_command", inputs("vantor-fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD),
        { "vantor-en", "vantor-fr" }, 0, ran("vantor-fr: ", VANTOR_EN_NEW), "", { "vantor-fr/" + VANTOR_EN_NEW } },
};

class FolderList : public testing::TestWithParam<FolderCase> { };

TEST_P(FolderList, RunsInEachFolderWithPrefixesTotalAndWorstStatus)
{
    const auto& folder_case = GetParam();
    // The arguments name folders relative to the working directory, which has to be this folder
    // when the call is made.
    TemporaryFolder folder;
    for (const auto& file : folder_case.files) {
        // Paths may be several folders deep. The case that cannot write relies on this too: its
        // file "inside" turns the new file's name into a folder, which the run cannot open for
        // writing.
        std::filesystem::create_directories((folder.path() / file.path).parent_path());
        folder.write(file.path, file.bytes);
    }
    std::ostringstream out;
    std::ostringstream err;

    const int status = cli::run_command_line(folder_case.arguments, out, err);

    // Back where the folders were taken from: the -C folder stays, as the
    // process ends.
    if (folder_case.arguments[0] != "-C") {
        EXPECT_EQ(std::filesystem::current_path(), folder.path());
    }
    // After a -C case the process is still in "base" or "base/sub". Going back keeps that from
    // reaching the checks below or the next case.
    std::filesystem::current_path(folder.path());
    EXPECT_EQ(out.str(), folder_case.out);
    EXPECT_EQ(err.str(), folder_case.err);
    EXPECT_EQ(status, folder_case.status);
    std::vector<std::string> written;
    // The whole tree is searched, not just the expected places, so a new file written in a wrong
    // folder is found as well.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        const auto name = text::utf8_from_path(entry.path().filename());
        // The test for a regular file leaves out the folder that stands under a new file's name in
        // one case, and the ending leaves out the kept copy, which ends in ".TXT.bak". Reports
        // begin with another word.
        if (entry.is_regular_file() && (name.starts_with("New_") || name.starts_with("Nouveau_")) && name.ends_with(".TXT"))
            written.push_back(text::utf8_from_path(std::filesystem::relative(entry.path(), folder.path())));
    }
    // A directory iterator gives its entries in no fixed order.
    std::sort(written.begin(), written.end());
    auto expected = folder_case.written;
    // Brings the expected names to the form relative() gives, with the system's own separator:
    // "fr/New_X.TXT" becomes "fr\New_X.TXT" on Windows.
    for (auto& name : expected)
        name = text::utf8_from_path(text::path_from_utf8(name).lexically_normal());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(written, expected);
    // One content fits all cases, even the one whose old file has a further wording Z: the
    // skeleton lacks it, so it does not get into the new file.
    for (const auto& name : written)
        EXPECT_EQ(folder.read(name), NEW) << name;
}

// GoogleTest accepts only letters, digits and underscores in these names, which is why the cases
// are named that way, and each name has to be unique.
INSTANTIATE_TEST_SUITE_P(Calls, FolderList, testing::ValuesIn(FOLDER_CASES),
    [](const auto& info) { return std::string(info.param.name); });

// An output that is one of its inputs fails its own folder with 2, the
// worst status, and the other folders still run.
TEST(FolderList, OutputThatIsAnInputFailsItsFolderOnly)
{
    // Three folders with the same good inputs; what sets "linked" apart is the link added below.
    TemporaryFolder folder;
    for (const auto* name : { "linked", "fr", "de" }) {
        std::filesystem::create_directory(name);
        folder.write(std::string(name) + "/" + VANTOR_EN_SKELETON, SKELETON);
        folder.write(std::string(name) + "/" + VANTOR_EN_OLD, OLD);
    }
#ifdef _WIN32
    // A hard link gives the old file a second name, without the privilege that a symbolic link
    // normally needs on Windows.
    std::filesystem::create_hard_link(folder.path() / "linked" / VANTOR_EN_OLD, folder.path() / "linked" / VANTOR_EN_NEW);
#else
    // A relative target is looked up from the link's own folder, so the bare name means the old
    // file in "linked".
    std::filesystem::create_symlink(VANTOR_EN_OLD, folder.path() / "linked" / VANTOR_EN_NEW);
#endif
    std::ostringstream out;
    std::ostringstream err;

    // The two failing folders stand between the good ones, so that the new file in "de" shows the
    // call went on after both.
    const int status = cli::run_command_line({ "vantor-en", "fr", "linked", "nowhere", "de" }, out, err);

    // The missing folder alone would give 1; the 2 from "linked" outranks it, though it came
    // earlier.
    EXPECT_EQ(status, 2);
    EXPECT_EQ(err.str(),
        "linked: the output " + VANTOR_EN_NEW + " is the same file as the input " + VANTOR_EN_OLD + "\n"
            + "nowhere: cannot change to folder nowhere — no such file / fichier introuvable\n");
    // Four folders but three runs, since "nowhere" was never entered. The run in "linked" counts
    // as a run and as a failure, which makes two written and two failed.
    EXPECT_EQ(out.str(), ran("fr: ", VANTOR_EN_NEW) + ran("de: ", VANTOR_EN_NEW) + total(4, 3, 2, 2));
    // Writing through the link would have replaced these bytes.
    EXPECT_EQ(folder.read("linked/" + VANTOR_EN_OLD), OLD);
    EXPECT_EQ(folder.read("fr/" + VANTOR_EN_NEW), NEW);
    EXPECT_EQ(folder.read("de/" + VANTOR_EN_NEW), NEW);
}

// Nothing runs when the command line is wrong, whatever the folders.
TEST(FolderList, UsageIsCheckedBeforeAnyRun)
{
    struct Wrong {
        std::vector<std::string> arguments;
        std::string message;
    };
    // The folder holds nothing named like a command here, so a second command name is refused,
    // unlike in the case above where a folder bears that name. Each message is only the start of
    // what is printed, as with the unknown command, where the list of commands follows.
    const Wrong cases[] = {
        { { "vantor-en", "fr", "--frobnicate" }, "unknown option --frobnicate" },
        { { "vantor-en", "fr", "quorila-en" }, "one command at a time, not vantor-en and quorila-en" },
        { { "all", "fr", "all" }, "one command at a time, not all and all" },
        { { "everything", "fr" }, "unknown command everything; the commands are " },
        { { "--skeleton", "s", "--old", "o", "--output", "n", "fr" },
            "give a command or --skeleton, --old and --output, not both" },
    };
    for (const auto& wrong : cases) {
        TemporaryFolder folder;
        // The folder and its inputs are good, so the arguments alone can be the reason that no new
        // file appears.
        std::filesystem::create_directory("fr");
        folder.write("fr/" + VANTOR_EN_SKELETON, SKELETON);
        folder.write("fr/" + VANTOR_EN_OLD, OLD);
        std::ostringstream out;
        std::ostringstream err;
        EXPECT_EQ(cli::run_command_line(wrong.arguments, out, err), 2) << wrong.message;
        EXPECT_TRUE(err.str().starts_with("quorila-vantor-update: " + wrong.message)) << err.str();
        EXPECT_TRUE(err.str().ends_with("\nTry 'quorila-vantor-update --help' for more information.\n")) << err.str();
        EXPECT_EQ(out.str(), "");
        // Here "fr" comes before the wrong argument in some cases; a call that ran folders while
        // still reading its arguments would have left this file.
        EXPECT_FALSE(folder.exists("fr/" + VANTOR_EN_NEW));
    }
}

}
