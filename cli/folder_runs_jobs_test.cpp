// Folders updated several at once give what one at a time gives: the same
// standard output and error, byte for byte, the same files and the same
// exit status, folders that fail in the middle of the list included; and
// one folder named twice is written safely.

#include "cli/command_line.h"

#include "testing/temporary_folder.h"
#include "text/utf8_path.h"

#ifndef _WIN32
#include "testing/ended_child.h"

#include <fcntl.h>
#include <unistd.h>
#endif

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

const std::string VANTOR_EN_SKELETON = "Skeleton_Vantor_English_to_another_language.TXT";
const std::string VANTOR_EN_OLD = "Vantor_English_to_another_language.TXT";
const std::string VANTOR_EN_NEW = "New_Vantor_English_to_another_language.TXT";
const std::string QUORILA_EN_SKELETON = "Skeleton_Quorila_English_to_another_language.TXT";
const std::string QUORILA_EN_OLD = "Quorila_English_to_another_language.TXT";
const std::string VANTOR_FR_SKELETON = "Squelette_Vantor_français_vers_autre_langue.TXT";
const std::string VANTOR_FR_OLD = "Vantor_français_vers_autre_langue.TXT";
const std::string QUORILA_FR_SKELETON = "Squelette_Quorila_français_vers_autre_langue.TXT";
const std::string QUORILA_FR_OLD = "Quorila_français_vers_autre_langue.TXT";

void write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    ASSERT_TRUE(file) << path;
}

std::string read(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

// A skeleton of pairs wordings of a folder's own, and an old file that
// translates every third of them, and a few wordings the skeleton lost.
std::string skeleton_of(const std::string& folder, int pairs)
{
    std::string text;
    for (int k = 0; k < pairs; ++k)
        text += folder + " wording " + std::to_string(k) + "\r\n\r\n";
    return text;
}

std::string old_of(const std::string& folder, int pairs)
{
    std::string text;
    for (int k = 0; k < pairs; k += 3)
        text += folder + " wording " + std::to_string(k) + "\r\n" + folder + " translation " + std::to_string(k) + "\r\n";
    for (int k = 0; k < 3; ++k)
        text += folder + " lost wording " + std::to_string(k) + "\r\nperdu\r\n";
    return text;
}

void pair_in(const fs::path& root, const std::string& folder, const std::string& skeleton,
    const std::string& old_file, int pairs)
{
    write(root / folder / text::path_from_utf8(skeleton), skeleton_of(folder, pairs));
    write(root / folder / text::path_from_utf8(old_file), old_of(folder, pairs));
}

// The list of folders, with those that fail in its middle: the first
// folder the largest, so that those after it are done before it.
const std::vector<std::string> FOLDERS { "de", "es", "fr", "nowhere", "it", "pt", "nl", "sv" };

void make_folders(const fs::path& root)
{
    pair_in(root, "de", VANTOR_EN_SKELETON, VANTOR_EN_OLD, 5000);
    pair_in(root, "de", QUORILA_EN_SKELETON, QUORILA_EN_OLD, 1250);
    write(root / "de" / VANTOR_EN_NEW, "the translator's own work\r\n");
    // No skeleton: only an old file.
    write(root / "es" / VANTOR_EN_OLD, old_of("es", 10));
    // An old file that cannot be read, for it is a folder; the next
    // command of the folder still runs.
    write(root / "fr" / text::path_from_utf8(VANTOR_FR_SKELETON), skeleton_of("fr", 10));
    fs::create_directories(root / "fr" / text::path_from_utf8(VANTOR_FR_OLD));
    pair_in(root, "fr", QUORILA_FR_SKELETON, QUORILA_FR_OLD, 300);
    pair_in(root, "it", QUORILA_FR_SKELETON, QUORILA_FR_OLD, 2000);
    pair_in(root, "pt", VANTOR_EN_SKELETON, VANTOR_EN_OLD, 7);
    pair_in(root, "nl", VANTOR_FR_SKELETON, VANTOR_FR_OLD, 50);
    pair_in(root, "nl", QUORILA_EN_SKELETON, QUORILA_EN_OLD, 60);
    pair_in(root, "sv", VANTOR_EN_SKELETON, VANTOR_EN_OLD, 1);
}

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::map<std::string, std::string> files; // under the folder run in; a folder's bytes are "<folder>"
};

std::map<std::string, std::string> files_under(const fs::path& root)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Named alike on every system.
        auto name = text::utf8_from_path(fs::relative(entry.path(), root));
        std::replace(name.begin(), name.end(), '\\', '/');
        files[name] = entry.is_directory() ? "<folder>" : read(entry.path());
    }
    return files;
}

enum class Way { InProcess, Program };

// The folders made afresh in a folder of their own, all of them updated
// there with -j jobs.
Outcome updated(const fs::path& base, Way way, int jobs)
{
    const auto root = base / ("with_" + std::to_string(jobs) + "_jobs");
    make_folders(root);
    std::vector<std::string> arguments { "-j", std::to_string(jobs), "all" };
    arguments.insert(arguments.end(), FOLDERS.begin(), FOLDERS.end());
    Outcome outcome;
    const auto here = fs::current_path();
    fs::current_path(root);
    if (way == Way::InProcess) {
        std::ostringstream out;
        std::ostringstream err;
        outcome.status = cli::run_command_line(arguments, out, err);
        outcome.out = out.str();
        outcome.err = err.str();
    }
#ifndef _WIN32
    if (way == Way::Program) {
        const auto streams = base / ("streams_of_" + std::to_string(jobs) + "_jobs");
        const pid_t child = ::fork();
        if (child == 0) {
            for (const int descriptor : { 1, 2 }) {
                const auto name = streams.string() + (descriptor == 1 ? ".out" : ".err");
                const int file = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                ::dup2(file, descriptor);
                ::close(file);
            }
            std::vector<char*> argv { const_cast<char*>(QV_CLI_PROGRAM) };
            for (auto& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            ::execv(QV_CLI_PROGRAM, argv.data());
            ::_exit(127);
        }
        const int ended = testing_support::ended_within(child, 120);
        outcome.status = WIFEXITED(ended) ? WEXITSTATUS(ended) : -1;
        outcome.out = read(streams.string() + ".out");
        outcome.err = read(streams.string() + ".err");
    }
#endif
    fs::current_path(here);
    outcome.files = files_under(root);
    return outcome;
}

struct Batch {
    Way way;
    int jobs;
};

void PrintTo(const Batch& batch, std::ostream* out)
{
    *out << (batch.way == Way::InProcess ? "in process, " : "the program, ") << batch.jobs << " jobs";
}

class FoldersAtOnce : public testing::TestWithParam<Batch> { };

TEST_P(FoldersAtOnce, GiveWhatOneAtATimeGives)
{
    TemporaryFolder folder;
    const auto one = updated(folder.path(), GetParam().way, 1);
    const auto many = updated(folder.path(), GetParam().way, GetParam().jobs);

    // What one at a time gives, in short: each folder's lines in the
    // list's order, the failures among them, the earlier file kept.
    EXPECT_EQ(one.status, 1);
    EXPECT_TRUE(one.out.starts_with("de: vantor-en: 5000 pairs written")) << one.out;
    EXPECT_TRUE(one.out.ends_with("8 folders, 9 runs, 8 new files written, 2892 translations carried over, "
                                  "5776 to translate, 3 failed\n"))
        << one.out;
    EXPECT_NE(one.out.find("de: vantor-en: kept the earlier " + VANTOR_EN_NEW), std::string::npos) << one.out;
    EXPECT_TRUE(one.err.starts_with("es: no skeleton")) << one.err;
    EXPECT_NE(one.err.find("\nnowhere: cannot change to folder nowhere"), std::string::npos) << one.err;
    EXPECT_EQ(one.files.at("de/" + VANTOR_EN_NEW + ".bak"), "the translator's own work\r\n");

    EXPECT_EQ(many.status, one.status);
    EXPECT_EQ(many.out, one.out);
    EXPECT_EQ(many.err, one.err);
    EXPECT_EQ(many.files, one.files);
}

std::vector<Batch> batches()
{
    std::vector<Batch> all;
    for (const int jobs : { 2, 3, 8 }) {
        all.push_back({ Way::InProcess, jobs });
#ifndef _WIN32
        all.push_back({ Way::Program, jobs });
#endif
    }
    return all;
}

INSTANTIATE_TEST_SUITE_P(Jobs, FoldersAtOnce, testing::ValuesIn(batches()), [](const auto& info) {
    return std::string(info.param.way == Way::InProcess ? "in_process_" : "program_") + std::to_string(info.param.jobs);
});

// One folder named twice, under two spellings, updated by two jobs: the two
// runs take turns at its files, so that the translator's earlier new file
// is kept once, as .bak, and never pushed out of it by the other run's new
// file; nothing temporary stays.
TEST(FoldersAtOnce, OneFolderNamedTwiceIsWrittenSafely)
{
    TemporaryFolder folder;
    pair_in(folder.path(), "fr", VANTOR_EN_SKELETON, VANTOR_EN_OLD, 40000);
    write(folder.path() / "fr" / VANTOR_EN_NEW, "the translator's own work\r\n");
    std::ostringstream out;
    std::ostringstream err;

    const int status = cli::run_command_line({ "-j", "2", "vantor-en", "fr", "./fr/" }, out, err);

    EXPECT_EQ(status, 0);
    EXPECT_EQ(err.str(), "");
    const std::string figures = "40000 pairs written, 13334 translations carried over, 26666 to translate\n";
    const std::string lost = "warning: 3 wordings of the old file matched no wording of the skeleton; their translations are "
                             "not in the new file / 3 libellés de l'ancien fichier sans libellé égal dans le squelette ; "
                             "leurs traductions ne sont pas dans le nouveau fichier\n";
    const std::string kept = "kept the earlier " + VANTOR_EN_NEW + " as " + VANTOR_EN_NEW + ".bak\n";
    const auto block = [&](const std::string& prefix, bool keeps) {
        return prefix + figures + prefix + "wrote " + VANTOR_EN_NEW + " and Report_" + VANTOR_EN_OLD + "\n" + prefix + lost
            + (keeps ? prefix + kept : "");
    };
    const std::string total = "2 folders, 2 runs, 2 new files written, 26668 translations carried over, 53332 to translate, "
                              "0 failed\n";
    // Either run may have been first to write.
    EXPECT_TRUE(out.str() == block("fr: ", true) + block("./fr/: ", false) + total
        || out.str() == block("fr: ", false) + block("./fr/: ", true) + total)
        << out.str();
    std::string expected_new;
    for (int k = 0; k < 40000; ++k)
        expected_new += "fr wording " + std::to_string(k) + "\r\n"
            + (k % 3 == 0 ? "fr translation " + std::to_string(k) : std::string()) + "\r\n";
    // Their beginnings are enough to tell which file stands where.
    const auto new_file = read(folder.path() / "fr" / VANTOR_EN_NEW);
    EXPECT_TRUE(new_file == expected_new) << new_file.substr(0, 100);
    const auto kept_file = read(folder.path() / "fr" / (VANTOR_EN_NEW + ".bak"));
    EXPECT_TRUE(kept_file == "the translator's own work\r\n") << kept_file.substr(0, 100);
    for (const auto& entry : fs::directory_iterator(folder.path() / "fr"))
        EXPECT_EQ(text::utf8_from_path(entry.path().filename()).find(".tmp"), std::string::npos) << entry.path();
}

}
