// Names resolved against a folder handle: what is read, written, kept as
// .bak and locked is in the folder given, never in the current folder,
// which no operation moves, even with two folders written from two threads
// at once.

#include "files/folder.h"

#include "files/file_layer.h"
#include "files/file_replacement.h"
#include "files/whole_file.h"
#include "reference/whole_file_as_written.h"
#include "testing/captured_errors.h"
#include "testing/listed_pieces.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::ListedPieces;
using testing_support::TemporaryFolder;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

// The folder under each name in turn, each opened from the one before, as
// the command line's -C options are.
files::Folder opened_in_turn(const std::vector<std::string>& names)
{
    files::Folder folder;
    for (const auto& name : names) {
        auto next = files::file_layer().open_folder(folder, name);
        EXPECT_TRUE(next) << name;
        if (!next)
            return {};
        folder = *next;
    }
    return folder;
}

// The files in the folder, not the folders.
Names files_in(const fs::path& folder)
{
    Names names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!entry.is_directory())
            names.push_back(text::utf8_from_path(entry.path().filename()));
    std::sort(names.begin(), names.end());
    return names;
}

text::FileResultFlag replace_keeping(const files::Folder& folder, const std::string& bytes, text::Text& kept_as)
{
    return files::replace_whole_file(
        folder, "out.TXT", ListedPieces({ bytes }), files::EarlierFile::KeptIfDifferent, kept_as);
}

struct FolderCase {
    const char* name;
    std::vector<std::string> opened; // each from the one before
    std::string lies_in; // from the test's folder
};

const FolderCase FOLDER_CASES[] = {
    { "one_folder", { "work" }, "work" },
    { "nested", { "work/deeper" }, "work/deeper" },
    { "one_from_another", { "work", "deeper" }, "work/deeper" },
    { "back_up_and_down", { "work/deeper", "../other" }, "work/other" },
    { "accented", { "dossier_\xC3\xA9t\xC3\xA9" }, "dossier_\xC3\xA9t\xC3\xA9" },
};

void PrintTo(const FolderCase& folder_case, std::ostream* out) { *out << folder_case.name; }

class FolderNames : public testing::TestWithParam<FolderCase> { };

TEST_P(FolderNames, ResolveInTheFolderWhileTheCurrentFolderStays)
{
    const auto& c = GetParam();
    TemporaryFolder temporary;
    for (const char* made : { "work/deeper", "work/other", "dossier_\xC3\xA9t\xC3\xA9" })
        fs::create_directories(text::path_from_utf8(made));
    const auto there = temporary.path() / text::path_from_utf8(c.lies_in);
    const auto before = fs::current_path();
    const auto folder = opened_in_turn(c.opened);
    ASSERT_FALSE(folder.is_current());
    EXPECT_TRUE(fs::equivalent(text::path_from_utf8(folder.absolute_name()), there)) << folder.absolute_name();

    const CapturedErrors boxes;
    text::Text kept_as;
    ASSERT_EQ(replace_keeping(folder, "first", kept_as), text::SUCCESS);
    ASSERT_EQ(replace_keeping(folder, "second", kept_as), text::SUCCESS);
    EXPECT_EQ(kept_as, "out.TXT.bak");
    text::Text read;
    EXPECT_EQ(reference::read_whole_file(folder, "out.TXT", "out.TXT", read), text::SUCCESS);
    EXPECT_EQ(read, "second");
    EXPECT_EQ(files::file_layer().kind_of(folder, "out.TXT.bak"), files::FileKind::Regular);
    const auto lock = files::file_layer().lock_folder(folder, ".", 0);
    ASSERT_TRUE(lock && *lock);
    files::file_layer().unlock_folder(**lock);
    EXPECT_EQ(boxes.messages(), Names {});

    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(files_in(there), (Names { "out.TXT", "out.TXT.bak" }));
    EXPECT_EQ(temporary.read(c.lies_in + "/out.TXT.bak"), "first");
    // Nothing in the current folder but the folders made.
    EXPECT_EQ(temporary.names(), (Names { "dossier_\xC3\xA9t\xC3\xA9", "work" }));
}

INSTANTIATE_TEST_SUITE_P(Folders, FolderNames, testing::ValuesIn(FOLDER_CASES),
    [](const auto& info) { return std::string(info.param.name); });

// Two runs' worth of replacements at once, each thread in a folder of its
// own: were either to change the current folder, or resolve a name
// against it, the other's files would land in the wrong folder.
TEST(FolderNames, TwoFoldersFromTwoThreadsAtOnce)
{
    TemporaryFolder temporary;
    fs::create_directory("left");
    fs::create_directory("right");
    const auto before = fs::current_path();
    const files::Folder left = opened_in_turn({ "left" });
    const files::Folder right = opened_in_turn({ "right" });
    constexpr int ROUNDS = 30;
    const auto replace_often = [](const files::Folder& folder, const std::string& mark, int& failed) {
        for (int round = 0; round < ROUNDS; ++round) {
            text::Text kept_as;
            if (replace_keeping(folder, mark + std::to_string(round), kept_as) != text::SUCCESS)
                ++failed;
        }
    };
    const CapturedErrors boxes;
    int left_failed = 0;
    int right_failed = 0;
    {
        std::thread one(replace_often, std::cref(left), "left ", std::ref(left_failed));
        std::thread other(replace_often, std::cref(right), "right ", std::ref(right_failed));
        one.join();
        other.join();
    }
    EXPECT_EQ(left_failed, 0);
    EXPECT_EQ(right_failed, 0);
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_EQ(temporary.names(), (Names { "left", "right" }));
    for (const char* side : { "left", "right" }) {
        EXPECT_EQ(files_in(side), (Names { "out.TXT", "out.TXT.bak" })) << side;
        EXPECT_EQ(temporary.read(std::string(side) + "/out.TXT"), std::string(side) + " " + std::to_string(ROUNDS - 1));
        EXPECT_EQ(
            temporary.read(std::string(side) + "/out.TXT.bak"), std::string(side) + " " + std::to_string(ROUNDS - 2));
    }
}

}
