// What a run tells the translator through the command line: why each
// failure happened, the file that was meant, how to mend a file saved the
// wrong way, and the inputs that look like a slip.

#include "cli/command_line.h"

#include "testing/failure_reasons.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::DENIED;
using testing_support::IN_USE;
using testing_support::NOT_FOUND;
using testing_support::ScriptedFileLayer;
using testing_support::SHORT_WRITE_FULL;
using testing_support::TemporaryFolder;
using Operation = ScriptedFileLayer::Operation;

// The names are spelled out instead of being read from the command table, so a changed name in the
// table makes these cases fail.
const std::string EN_SKELETON = "Skeleton_Vantor_English_to_another_language.TXT";
const std::string EN_OLD = "Vantor_English_to_another_language.TXT";
const std::string EN_NEW = "New_Vantor_English_to_another_language.TXT";
const std::string EN_REPORT = "Report_Vantor_English_to_another_language.TXT";
const std::string FR_SKELETON = "Squelette_Vantor_français_vers_autre_langue.TXT";
const std::string FR_OLD = "Vantor_français_vers_autre_langue.TXT";

// Two pairs, both translated by OLD: a plain run over them carries 2 and leaves 0 to translate.
const std::string SKELETON = "A\r\n\r\nB\r\n\r\n";
const std::string OLD = "A\r\nUn\r\nB\r\nDeux\r\n";

// Starts with a space because it is added straight after the file's name.
const std::string LF_ALONE = " (lines ended by LF alone: save it with CR LF line ends / lignes terminées par LF seul : "
                             "enregistrez-le avec des fins de ligne CR LF)";

// The message for an input that cannot be opened, in two lines. The reason ends the first line, so
// it must bring its own leading space or dash and no line feed.
std::string cannot_read(const std::string& name, const std::string& reason)
{
    return "Impossible d'ouvrir le fichier " + name + " en lecture." + reason + "\n"
        + "No presence of the file / Pas de présence du fichier " + name + "\n";
}

// Goes after NOT_FOUND within the reason given to cannot_read. found is the name present in the
// folder, expected the one the command looks for.
std::string near_name(const std::string& found, const std::string& expected)
{
    return " — a file named " + found + " is in the folder: rename it to " + expected + " / un fichier nommé " + found
        + " est dans le dossier : renommez-le " + expected;
}

// The start of the output of a vantor-en run that wrote both its files: figures(2, 0) reads 2
// pairs written, 0 carried over, 2 to translate. Expected warnings are added after it.
std::string figures(int pairs, int carried)
{
    return std::to_string(pairs) + " pairs written, " + std::to_string(carried) + " translations carried over, "
        + std::to_string(pairs - carried) + " to translate\nwrote " + EN_NEW + " and " + EN_REPORT + "\n";
}

std::string unused(int count)
{
    const auto n = std::to_string(count);
    // The same ending serves wording and libellé, as both take an s in the plural.
    const auto many = count == 1 ? "" : "s";
    return "warning: " + n + " wording" + many
        + " of the old file matched no wording of the skeleton; their translations are not in the new file / " + n
        + " libellé" + many
        + " de l'ancien fichier sans libellé égal dans le squelette ; leurs traductions ne sont pas dans le nouveau "
          "fichier\n";
}

// This and the warnings below hold the "warning: " start and the line feed that run_summary_report
// puts around each line. The cases join them in the order the run prints them.
const std::string A_SKELETON = "warning: the old file has wordings but no translation at all: is it a skeleton? / "
                               "l'ancien fichier a des libellés mais aucune traduction : est-ce un squelette ?\n";
// Expected when SKELETON and OLD change places: both pairs of the file used as skeleton then have
// a translation, 2 of 2, which is more than half.
const std::string SWAPPED = "warning: more than half of the skeleton's pairs have a translation line that is not "
                            "empty: are the skeleton and the old file swapped? / plus de la moitié des paires du "
                            "squelette ont une ligne de traduction non vide : le squelette et l'ancien fichier "
                            "sont-ils inversés ?\n";
// Expected when the old file has translations but none matched. An old file without any
// translation also carries 0, yet gets only A_SKELETON.
const std::string NONE_CARRIED = "warning: no translation of the old file was carried over: is the old file that of "
                                 "the same product and language? / aucune traduction de l'ancien fichier n'a été "
                                 "reprise : l'ancien fichier est-il celui du même produit et de la même langue ?\n";
const std::string OLD_IN_UTF8 = "warning: the old file is in UTF-8, not Windows-1252; the new file will be in UTF-8 "
                                "too / l'ancien fichier est en UTF-8, pas en Windows-1252 ; le nouveau fichier sera "
                                "aussi en UTF-8\n";

// The folder of the test, in a message: put in when the case runs.
const std::string HERE = "<here>";

// One run: files are put in the folder, faults are what the file layer is told to let fail, and
// the rest is what must come out. HERE may stand in out and err for the folder's path, known only
// once the case runs.
struct MessageCase {
    const char* name;
    std::map<std::string, std::string> files;
    std::vector<ScriptedFileLayer::Fault> faults;
    std::vector<std::string> arguments;
    int status;
    std::string out;
    std::string err;
};

// Lets GoogleTest name a failing case instead of printing its bytes.
void PrintTo(const MessageCase& message_case, std::ostream* out)
{
    *out << message_case.name;
}

// Puts the folder's path in for each HERE; a text without one comes back unchanged.
std::string with_folder(std::string text, const std::string& folder)
{
    // The search goes on after the path just put in, so a path that held HERE itself could not
    // make the loop run forever.
    for (auto at = text.find(HERE); at != std::string::npos; at = text.find(HERE, at + folder.size()))
        text.replace(at, HERE.size(), folder);
    return text;
}

class RunMessages : public testing::TestWithParam<MessageCase> { };

TEST_P(RunMessages, TellWhyAndWhatToDo)
{
    const auto& message_case = GetParam();
    TemporaryFolder folder;
    for (const auto& [name, bytes] : message_case.files)
        folder.write(name, bytes);
    // Made after the files are written, so that the faults can meet only the run. The layer is not
    // passed to run_command_line; it has to stay alive until the call returns.
    ScriptedFileLayer layer;
    for (const auto& fault : message_case.faults)
        layer.add(fault);
    std::ostringstream out;
    std::ostringstream err;

    const int status = cli::run_command_line(message_case.arguments, out, err);

    // The messages show paths in UTF-8, so the folder's path is converted the same way before it
    // is compared.
    const auto here = text::utf8_from_path(folder.path());
    // The streams are compared before the status, so a failing case shows first what the run said.
    // EXPECT_EQ goes on after a mismatch, and all three are reported.
    EXPECT_EQ(err.str(), with_folder(message_case.err, here));
    EXPECT_EQ(out.str(), with_folder(message_case.out, here));
    EXPECT_EQ(status, message_case.status);
}

// Inputs that look like a slip still end with status 0, and their warnings go to out, leaving err
// empty. The failures end with status 1 and leave out empty, except for the report on a read-only
// disk: the new file was already written, so out still gives the figures and names that file
// alone. figures() cannot serve there because it names the report too. With the other product's
// file, X and Y match nothing, so 0 are carried, 2 wordings are unused and both warnings appear.
const std::vector<MessageCase> MESSAGE_CASES {
    // The file meant, beside the one looked for.
    { "old_file_with_c_for_c_cedilla", { { FR_SKELETON, SKELETON }, { "Vantor_francais_vers_autre_langue.TXT", OLD } },
        {}, { "vantor-fr" }, 1, "",
        cannot_read(FR_OLD, NOT_FOUND + near_name("Vantor_francais_vers_autre_langue.TXT", FR_OLD)) },
#ifndef _WIN32
    // (On Windows a name in another case is the same file.)
    { "old_file_in_another_case", { { EN_SKELETON, SKELETON }, { "vantor_english_to_another_language.txt", OLD } },
        {}, { "vantor-en" }, 1, "",
        cannot_read(EN_OLD, NOT_FOUND + near_name("vantor_english_to_another_language.txt", EN_OLD)) },
#endif
    { "missing_skeleton_and_nothing_like_it", { { EN_OLD, OLD }, { "Skeleton_Quorila.TXT", SKELETON } }, {},
        { "vantor-en" }, 1, "", cannot_read(EN_SKELETON, NOT_FOUND) },
    // Files saved the wrong way.
    { "old_file_with_lf_line_ends", { { EN_SKELETON, SKELETON }, { EN_OLD, "A\nUn\nB\nDeux\n" } }, {},
        { "vantor-en" }, 1, "", "Interpretable file empty / Fichier interprétable vide — " + EN_OLD + LF_ALONE + "\n" },
    { "old_file_in_utf16",
        { { EN_SKELETON, SKELETON }, { EN_OLD, std::string("\xFF\xFE" "A\0\r\0\n\0U\0n\0\r\0\n\0", 14) } }, {},
        { "vantor-en" }, 1, "",
        "Le fichier " + EN_OLD
            + " contient un octet nul : ce n'est pas un fichier texte 8 bits. — it is in UTF-16: save it as "
              "Windows-1252 (ANSI) / il est en UTF-16 : enregistrez-le en Windows-1252 (ANSI)\n" },
    // Inputs that look like a slip: written, and warned about.
    { "old_file_that_is_a_skeleton", { { EN_SKELETON, SKELETON }, { EN_OLD, SKELETON } }, {}, { "vantor-en" }, 0,
        figures(2, 0) + A_SKELETON, "" },
    { "skeleton_and_old_file_swapped", { { EN_SKELETON, OLD }, { EN_OLD, SKELETON } }, {}, { "vantor-en" }, 0,
        figures(2, 0) + A_SKELETON + SWAPPED, "" },
    { "old_file_of_another_product", { { EN_SKELETON, SKELETON }, { EN_OLD, "X\r\nIks\r\nY\r\nIgrec\r\n" } }, {},
        { "vantor-en" }, 0, figures(2, 0) + unused(2) + NONE_CARRIED, "" },
    { "old_file_saved_as_utf8", { { EN_SKELETON, SKELETON }, { EN_OLD, "A\r\nUn \xC3\xA9t\xC3\xA9\r\nB\r\nDeux\r\n" } },
        {}, { "vantor-en" }, 0, figures(2, 2) + OLD_IN_UTF8, "" },
    // Each cause, given by the file layer.
    { "old_file_refused", { { EN_SKELETON, SKELETON }, { EN_OLD, OLD } },
        { { EN_OLD, Operation::OpenForReading, 0, false, text::posix_error(EACCES) } }, { "vantor-en" }, 1, "",
        cannot_read(EN_OLD, DENIED) },
    { "new_file_in_a_folder_that_may_not_be_written", { { EN_SKELETON, SKELETON }, { EN_OLD, OLD } },
        { { EN_NEW, Operation::CreateNew, 0, false, text::posix_error(EACCES) } }, { "vantor-en" }, 1, "",
        "Impossible d'ouvrir le fichier " + EN_NEW + " en écriture. — the folder " + HERE
            + " may not be written / le dossier " + HERE + " est protégé en écriture\n" },
    { "new_file_that_may_not_be_written", { { EN_SKELETON, SKELETON }, { EN_OLD, OLD }, { EN_NEW, "earlier" } },
        { { EN_NEW, Operation::OpenExisting, 0, false, text::posix_error(EACCES) } }, { "vantor-en" }, 1, "",
        "Impossible d'ouvrir le fichier " + EN_NEW + " en écriture." + DENIED + "\n" },
    { "new_file_held_open_by_another_program", { { EN_SKELETON, SKELETON }, { EN_OLD, OLD }, { EN_NEW, "earlier" } },
        { { EN_NEW, Operation::RenameOver, 0, false, text::windows_error(32) } }, { "vantor-en" }, 1, "",
        "Impossible de remplacer le fichier " + EN_NEW + "." + IN_USE + "\n" },
    { "disk_full", { { EN_SKELETON, SKELETON }, { EN_OLD, OLD } }, { { EN_NEW, Operation::Write, 3 } },
        { "vantor-en" }, 1, "", SHORT_WRITE_FULL + "\n" },
    { "report_on_a_read_only_disk", { { EN_SKELETON, SKELETON }, { EN_OLD, OLD } },
        { { EN_REPORT, Operation::CreateNew, 0, false, text::posix_error(EROFS) } }, { "vantor-en" }, 1,
        "2 pairs written, 2 translations carried over, 0 to translate\nwrote " + EN_NEW + "\n",
        "Impossible d'ouvrir le fichier " + EN_REPORT + " en écriture." + testing_support::READ_ONLY_DISK + "\n"
            + "The report could not be written / Le rapport n'a pas pu être écrit : " + EN_REPORT + "\n" },
};

// Reading the cases from a vector leaves room for the #ifndef among them, as a preprocessor
// directive inside a macro's arguments is undefined behaviour. Each name becomes part of a test
// name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, RunMessages, testing::ValuesIn(MESSAGE_CASES),
    [](const auto& info) { return std::string(info.param.name); });

}
