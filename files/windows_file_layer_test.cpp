// The Windows file layer's operations on names, on a real folder: what each
// gives for files, folders and devices, names in UTF-8 reaching Windows as
// their Unicode spelling, read-only files, and one file under two names.

#include "files/file_layer.h"

#include "files/file_layer_cases.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
using files::FileKind;
using file_layer_cases::layer;
using file_layer_cases::opened;
namespace fs = std::filesystem;

// ç as Windows spells it in a name: the one UTF-16 unit U+00E7.
const std::string french_name = "Squelette_Vantor_fran\xC3\xA7" "ais_vers_autre_langue.TXT";
const fs::path french_path = L"Squelette_Vantor_fran\u00E7ais_vers_autre_langue.TXT";

TEST(WindowsFileLayerNames, KindOfEachName)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    file_layer_cases::make_file_and_folder(folder);
    folder.write(french_name, "x");
    file_layer_cases::expect_kinds(in, {
        { "FILE.txt", FileKind::Regular },
        { french_name, FileKind::Regular },
        // The byte 0xE7 alone is no UTF-8: it names nothing, not even
        // the file whose name has ç.
        { "Squelette_Vantor_fran\xE7" "ais_vers_autre_langue.TXT", FileKind::Absent },
        { "dir\\absent\\deeper", FileKind::Absent },
        { "NUL", FileKind::Other },
    });
}

TEST(WindowsFileLayerNames, Utf8NamesAreGivenToWindowsInTheirUnicodeSpelling)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    auto handle = layer().open_for_writing(in, french_name);
    ASSERT_TRUE(handle);
    EXPECT_TRUE(layer().write(*handle, "abc", 3));
    EXPECT_TRUE(layer().close(*handle));
    EXPECT_TRUE(fs::exists(french_path));
    EXPECT_EQ(fs::file_size(french_path), 3u);

    fs::create_directory(L"dossier_\u00E9t\u00E9");
    handle = layer().create_new(in, "dossier_\xC3\xA9t\xC3\xA9\\" + french_name, "");
    ASSERT_TRUE(handle);
    EXPECT_TRUE(layer().close(*handle));
    EXPECT_TRUE(fs::exists(fs::path(L"dossier_\u00E9t\u00E9") / french_path));
}

TEST(WindowsFileLayerNames, FolderCannotBeOpenedForReading)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    fs::create_directory("dir");
    EXPECT_FALSE(layer().open_for_reading(in, "dir"));
}

TEST(WindowsFileLayerNames, SameFileByVolumeAndIndex)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    file_layer_cases::make_two_files_one_linked(folder);
    fs::create_directory("dir");
    file_layer_cases::expect_same_files(in, {
        // Windows names are the same in any letter case.
        { "a.TXT", "A.txt", true },
        { "a.TXT", "dir\\..\\a.TXT", true },
        { "dir", "dir\\.", true },
    });
}

TEST(WindowsFileLayerNames, ReadOnlyFileMayNotBeWrittenAndIsLeftAlone)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("free.TXT", "free");
    folder.write("locked.TXT", "locked");
    fs::permissions("locked.TXT", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
        fs::perm_options::remove);
    const auto free = layer().open_existing_for_writing(in, "free.TXT");
    ASSERT_TRUE(free);
    EXPECT_EQ(free->kind, FileKind::Regular);
    EXPECT_TRUE(layer().close(free->handle));
    EXPECT_FALSE(layer().open_existing_for_writing(in, "locked.TXT"));
    EXPECT_FALSE(layer().open_existing_for_writing(in, "absent.TXT"));
    EXPECT_FALSE(layer().open_for_writing(in, "locked.TXT"));
    EXPECT_EQ(folder.read("free.TXT"), "free");
    EXPECT_EQ(folder.read("locked.TXT"), "locked");
    EXPECT_FALSE(folder.exists("absent.TXT"));
    fs::permissions("locked.TXT", fs::perms::owner_write, fs::perm_options::add);
}

TEST(WindowsFileLayerNames, CreateNewRefusesATakenName)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("file.TXT", "kept");
    fs::create_directory("dir");
    for (const char* name : { "file.TXT", "FILE.txt", "dir" })
        EXPECT_FALSE(layer().create_new(in, name, "")) << name;
    EXPECT_FALSE(layer().create_new(in, "missing_folder\\new.TXT", ""));
    EXPECT_EQ(folder.read("file.TXT"), "kept");
    const auto handle = layer().create_new(in, "new.TXT", "file.TXT");
    ASSERT_TRUE(handle);
    EXPECT_TRUE(layer().close(*handle));
    EXPECT_EQ(folder.read("new.TXT"), "");
}

TEST(WindowsFileLayerNames, RenameOverReplacesTheTargetInOneStep)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("new.TXT.tmp", "new");
    folder.write("target.TXT", "earlier");
    ASSERT_TRUE(layer().rename_over(in, "new.TXT.tmp", "target.TXT"));
    EXPECT_EQ(folder.read("target.TXT"), "new");
    EXPECT_FALSE(folder.exists("new.TXT.tmp"));
    // To a name that is free, too.
    ASSERT_TRUE(layer().rename_over(in, "target.TXT", french_name));
    EXPECT_TRUE(fs::exists(french_path));
    // Nothing to move: nothing changes.
    EXPECT_FALSE(layer().rename_over(in, "absent.TXT", french_name));
    EXPECT_EQ(folder.read(french_name), "new");
}

TEST(WindowsFileLayerNames, RemoveTakesTheNameAway)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write(french_name, "x");
    EXPECT_TRUE(layer().remove(in, french_name));
    EXPECT_FALSE(fs::exists(french_path));
    EXPECT_FALSE(layer().remove(in, french_name));
}

TEST(WindowsFileLayerNames, OpenFolderByItsUnicodeName)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    fs::create_directory(L"dossier_\u00E9t\u00E9");
    folder.write("dossier_\xC3\xA9t\xC3\xA9\\inside.TXT", "x");
    const auto refused = layer().open_folder(in, "nowhere");
    ASSERT_FALSE(refused);
    EXPECT_EQ(text::error_number(refused.error()), ENOENT);
    // A file is no folder, as on Linux.
    EXPECT_EQ(text::error_number(layer().open_folder(in, "dossier_\xC3\xA9t\xC3\xA9\\inside.TXT").error()), ENOTDIR);
    const auto entered = layer().open_folder(in, "dossier_\xC3\xA9t\xC3\xA9");
    ASSERT_TRUE(entered);
    // An absolute name, which names in it are joined to.
    EXPECT_TRUE(text::path_from_utf8(entered->absolute_name()).is_absolute()) << entered->absolute_name();
    EXPECT_EQ(text::path_from_utf8(entered->absolute_name()).filename(), fs::path(L"dossier_\u00E9t\u00E9"));
    EXPECT_EQ(layer().kind_of(*entered, "inside.TXT"), FileKind::Regular);
    EXPECT_EQ(layer().kind_of(in, "inside.TXT"), FileKind::Absent);
    // Entered without the current folder moving.
    EXPECT_EQ(fs::current_path(), folder.path());
}

// Each failure carries the code Windows gave for it, which reads as the
// error number Linux has for the same failure.
TEST(WindowsFileLayerNames, FailuresCarryWindowsOwnCause)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("file.TXT", "x");
    folder.write("locked.TXT", "x");
    fs::permissions("locked.TXT", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
        fs::perm_options::remove);
    file_layer_cases::expect_failures(in, {
        { "write read-only", text::Status(layer().open_for_writing(in, "locked.TXT").error()), EACCES },
        { "open read-only", text::Status(layer().open_existing_for_writing(in, "locked.TXT").error()), EACCES },
        { "open a folder", text::Status(layer().open_existing_for_writing(in, ".").error()), EACCES },
    }, text::ErrorSource::Windows);
    fs::permissions("locked.TXT", fs::perms::owner_write, fs::perm_options::add);
}

// The folder's lock: one holder at a time, even two threads of one
// process, whatever the spelling of the folder's name.
TEST(WindowsFileLayerNames, FolderLockIsExclusiveWhateverTheSpelling)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    fs::create_directory("Dir");
    fs::create_directory("other");
    // Tried from another thread, which gives the lock back before it ends.
    const auto try_lock = [&](const std::string& name, int wait_milliseconds) {
        std::optional<text::Expected<bool>> taken;
        std::thread([&] {
            const auto lock = layer().lock_folder(in, name, wait_milliseconds);
            if (lock && *lock)
                layer().unlock_folder(**lock);
            taken.emplace(lock ? text::Expected<bool>(lock->has_value()) : text::Expected<bool>(lock.error()));
        }).join();
        return *taken;
    };
    file_layer_cases::expect_exclusive_lock(in, { "Dir", { "DIR", "dir\\", ".\\Dir" }, "other", "dir" }, try_lock);
    EXPECT_EQ(folder.names(), (std::vector<std::string> { "Dir", "other" }));
}

}
