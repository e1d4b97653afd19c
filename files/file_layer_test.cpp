// The POSIX file layer's operations on names, on a real folder: what each
// gives for files, folders, links and devices, and that none of them ever
// writes through a link.

#include "files/file_layer.h"

#include "files/file_layer_cases.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <vector>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testing_support::TemporaryFolder;
using files::FileKind;
using file_layer_cases::layer;
using file_layer_cases::opened;
namespace fs = std::filesystem;

// The mask drops the file type from st_mode and keeps the permission, set-id and sticky bits, so
// that the result compares directly with a mode such as 0640. A link is followed, as stat does.
mode_t permission_bits(const std::string& name)
{
    struct stat status;
    EXPECT_EQ(::stat(name.c_str(), &status), 0) << name;
    return status.st_mode & 07777;
}

TEST(FileLayerNames, KindFollowsLinks)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    file_layer_cases::make_file_and_folder(folder);
    // Bare names given to the system and to std::filesystem here resolve against the current
    // folder, while the layer resolves them against in. The tests hold only while both are the
    // temporary folder.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    fs::create_symlink("file.TXT", "to_file");
    fs::create_symlink("dir", "to_dir");
    // Nothing ever creates the target, so the link exists but leads nowhere, and its kind must be
    // Absent.
    fs::create_symlink("nothing", "dangling");
    file_layer_cases::expect_kinds(in, {
        { "pipe", FileKind::Other },
        { "/dev/null", FileKind::Other },
        { "to_file", FileKind::Regular },
        { "to_dir", FileKind::Folder },
        { "dangling", FileKind::Absent },
    });
}

TEST(FileLayerNames, FolderCannotBeOpenedForReading)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    fs::create_directory("dir");
    fs::create_symlink("dir", "to_dir");
    EXPECT_FALSE(layer().open_for_reading(in, "dir"));
    // The link is followed to the folder, and the open must still be refused.
    EXPECT_FALSE(layer().open_for_reading(in, "to_dir"));
}

TEST(FileLayerNames, CreateNewRefusesEveryTakenNameAndChangesNothing)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("file.TXT", "kept");
    fs::create_symlink("file.TXT", "link");
    fs::create_symlink("nothing", "dangling");
    // The dangling link is the telling case: its target is free, so a creation that followed links
    // would succeed and make the file "nothing".
    for (const char* name : { "file.TXT", "link", "dangling" })
        EXPECT_FALSE(layer().create_new(in, name, "")) << name;
    EXPECT_EQ(folder.read("file.TXT"), "kept");
    EXPECT_FALSE(folder.exists("nothing"));
    // Here the name is free, but the folder to hold it does not exist.
    EXPECT_FALSE(layer().create_new(in, "missing_folder/new.TXT", ""));
}

TEST(FileLayerNames, CreateNewTakesThePermissionBitsOfTheFileNamed)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    // to_string writes the bits in decimal, so 0640 gives the names earlier416 and new416. The
    // 0755 case shows that execute bits are carried over too, which a plain new file would not
    // have.
    for (const mode_t bits : { 0600, 0640, 0755 }) {
        const auto earlier = "earlier" + std::to_string(bits);
        folder.write(earlier, "");
        // chmod sets the bits exactly, whatever the umask, so the expected value is known.
        ASSERT_EQ(::chmod(earlier.c_str(), bits), 0);
        const auto created = "new" + std::to_string(bits);
        const auto handle = layer().create_new(in, created, earlier);
        ASSERT_TRUE(handle);
        EXPECT_TRUE(layer().close(*handle));
        EXPECT_EQ(permission_bits(created), bits) << earlier;
    }
    // Without such a file, the usual bits of a new file.
    const auto umask_bits = ::umask(022);
    ::umask(umask_bits);
    // No file stands under "absent", so the expected mode is 0666 less the umask: 0644 for a umask
    // of 022. The umask can only be read by setting another, hence the two calls just above.
    const auto handle = layer().create_new(in, "plain", "absent");
    ASSERT_TRUE(handle);
    EXPECT_TRUE(layer().close(*handle));
    EXPECT_EQ(permission_bits("plain"), 0666 & ~umask_bits);
}

TEST(FileLayerNames, RenameOverReplacesALinkNeverItsTarget)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("target.TXT", "target");
    folder.write("hard.TXT", "target");
    // A hard link can only be made under a free name, so the file just written there has to go
    // first.
    fs::remove("hard.TXT");
    fs::create_hard_link("target.TXT", "hard.TXT");
    fs::create_symlink("target.TXT", "soft.TXT");
    for (const char* link : { "hard.TXT", "soft.TXT" }) {
        // The new file holds the name it will be given, so that the read after the rename tells it
        // from the old target, whose bytes are "target".
        folder.write("new", link);
        EXPECT_TRUE(layer().rename_over(in, "new", link)) << link;
        EXPECT_FALSE(fs::is_symlink(link));
        EXPECT_EQ(folder.read(link), link);
        EXPECT_FALSE(folder.exists("new"));
    }
    // Had either rename written through its link, this file would now hold "hard.TXT" or
    // "soft.TXT".
    EXPECT_EQ(folder.read("target.TXT"), "target");
}

TEST(FileLayerNames, FailedRenameChangesNothing)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("to.TXT", "kept");
    fs::create_directory("dir");
    EXPECT_FALSE(layer().rename_over(in, "absent", "to.TXT"));
    EXPECT_EQ(folder.read("to.TXT"), "kept");
    // A file never takes the place of a folder.
    EXPECT_FALSE(layer().rename_over(in, "to.TXT", "dir"));
    // In the second rename to.TXT is the source, so this checks that a refused rename leaves the
    // file under its old name.
    EXPECT_EQ(folder.read("to.TXT"), "kept");
    EXPECT_TRUE(fs::is_directory("dir"));
}

TEST(FileLayerNames, RemoveTakesTheLinkAway)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("target.TXT", "target");
    fs::create_symlink("target.TXT", "soft.TXT");
    EXPECT_TRUE(layer().remove(in, "soft.TXT"));
    // is_symlink looks at the name itself and does not follow it, so it tells whether the link is
    // gone whatever became of the target.
    EXPECT_FALSE(fs::is_symlink("soft.TXT"));
    EXPECT_EQ(folder.read("target.TXT"), "target");
    // The target still stands, so this second removal can only fail because the link's own name is
    // gone.
    EXPECT_FALSE(layer().remove(in, "soft.TXT"));
    EXPECT_TRUE(layer().remove(in, "target.TXT"));
    EXPECT_FALSE(folder.exists("target.TXT"));
}

TEST(FileLayerNames, SameFileThroughEveryKindOfLink)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    file_layer_cases::make_two_files_one_linked(folder);
    fs::create_symlink("a.TXT", "soft.TXT");
    fs::create_symlink("nothing", "dangling");
    // The last two cases compare a name with itself: equal spelling is not enough, since the name
    // must lead to a file. The first shows the reverse, two spellings of one file.
    file_layer_cases::expect_same_files(in, {
        { "a.TXT", "./a.TXT", true },
        { "soft.TXT", "a.TXT", true },
        { "soft.TXT", "hard.TXT", true },
        { "absent", "absent", false },
        { "dangling", "dangling", false },
    });
}

// What stands under a name, taken from the opened file: never through a
// link, never truncated, never created.
TEST(FileLayerNames, OpenExistingForWritingTellsTheOpenedFilesKind)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("file.TXT", "kept");
    fs::create_directory("dir");
    fs::create_symlink("file.TXT", "to_file");
    ASSERT_EQ(::mkfifo("unread_pipe", 0600), 0);
    // A case has either a kind, when the open must succeed and number is not looked at, or no
    // kind, when the error must carry number.
    const struct {
        const char* name;
        std::optional<FileKind> kind; // none: refused with the number
        int number;
    } cases[] = {
        { "file.TXT", FileKind::Regular, 0 },
        { "/dev/null", FileKind::Other, 0 },
        { "absent", std::nullopt, ENOENT },
        { "dir", std::nullopt, EISDIR },
        { "to_file", std::nullopt, ELOOP },
        // Nothing reads it: writing would wait for ever.
        { "unread_pipe", std::nullopt, ENXIO },
    };
    for (const auto& c : cases) {
        const auto opened = layer().open_existing_for_writing(in, c.name);
        // Stops the test when success and expectation differ, so that in the branch below c.kind
        // is known to hold a value.
        ASSERT_EQ(opened.has_value(), c.kind.has_value()) << c.name;
        if (opened) {
            EXPECT_EQ(opened->kind, *c.kind) << c.name;
            EXPECT_TRUE(layer().close(opened->handle));
        } else {
            EXPECT_EQ(opened.error(), text::posix_error(c.number)) << c.name;
        }
    }
    // file.TXT was opened for writing above without a write, so its bytes show that the open did
    // not truncate it.
    EXPECT_EQ(folder.read("file.TXT"), "kept");
    EXPECT_FALSE(folder.exists("absent"));
    // All the cases above have been checked by now; only the read-only file below depends on who
    // runs the test, since root may write to it anyway.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop the superuser";
    ASSERT_EQ(::chmod("file.TXT", 0444), 0);
    EXPECT_FALSE(layer().open_existing_for_writing(in, "file.TXT"));
}

TEST(FileLayerNames, LinkContentAndOwnDescriptors)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    folder.write("file.TXT", "x");
    fs::create_symlink("../elsewhere/file.TXT", "link");
    // The text comes back as it stands in the link, neither resolved nor checked: this test makes
    // no folder "elsewhere".
    EXPECT_EQ(*layer().link_content(in, "link"), std::optional<std::string>("../elsewhere/file.TXT"));
    EXPECT_EQ(*layer().link_content(in, "file.TXT"), std::nullopt);
    // A missing name is a success without content, like a name that is no link, and not an error.
    EXPECT_EQ(*layer().link_content(in, "absent"), std::nullopt);
    // The process's own number in /proc must be recognised just as "self" is. The test opens none
    // of the descriptors 4, 7 and 12 itself, as the name alone is asked about.
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/fd/7";
    const struct {
        std::string name;
        // /proc/1/fd/1 belongs to another process unless the test itself runs as process 1, as it
        // can in a container. The names after it lack a number, have a letter behind it or are no
        // descriptor's name at all.
        std::optional<int> number;
    } cases[] = {
        { "/dev/stdout", 1 },
        { "/dev/stderr", 2 },
        { "/dev/fd/4", 4 },
        { "/proc/self/fd/12", 12 },
        { own, 7 },
        { "/proc/1/fd/1", ::getpid() == 1 ? std::optional<int>(1) : std::nullopt },
        { "/dev/fd/", std::nullopt },
        { "/dev/fd/1x", std::nullopt },
        { "/dev/null", std::nullopt },
        { "stdout", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(layer().own_descriptor_named(c.name), c.number) << c.name;
}

// The folder's lock keeps two holders apart, even two in one process, and
// leaves nothing in the folder.
TEST(FileLayerNames, FolderLockIsExclusiveAndWaitsAtMostAsLongAsAsked)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    fs::create_directory("other");
    // Tried from this very thread.
    const auto try_lock = [&](const std::string& name, int wait_milliseconds) -> text::Expected<bool> {
        // Three outcomes are kept apart: an error when the lock could not be asked for, false when
        // another holder kept it for the whole wait, true when it was taken.
        const auto lock = layer().lock_folder(in, name, wait_milliseconds);
        if (!lock)
            return lock.error();
        if (*lock)
            layer().unlock_folder(**lock);
        // Unlocking gets a copy of the handle's value and does not empty the optional, so this
        // still tells whether the lock was taken.
        return lock->has_value();
    };
    // "." is the opened folder itself. It is held and tried again under the same name, while
    // "other" must have a lock of its own.
    file_layer_cases::expect_exclusive_lock(in, { ".", { "." }, "other", "." }, try_lock);
    // Only the folder made by the test may be listed, so a lock file left behind would show up
    // here.
    EXPECT_EQ(folder.names(), std::vector<std::string> { "other" });
    EXPECT_EQ(layer().lock_folder(in, "absent", 0).error(), text::posix_error(ENOENT));
}

// Each failure carries the errno the system gave for it.
TEST(FileLayerNames, FailuresCarryTheSystemsCause)
{
    TemporaryFolder folder;
    const auto in = opened(folder);
    file_layer_cases::make_file_and_folder(folder);
    // On Linux /dev/full opens normally and refuses every write with ENOSPC, which gives the error
    // of a full disk without filling one.
    const auto full = layer().open_for_writing(in, "/dev/full");
    ASSERT_TRUE(full);
    // These operations run while the list is built, before the shared ones inside expect_failures.
    // Each must fail and so leaves file.TXT and dir in place for the cases that follow.
    file_layer_cases::expect_failures(in, {
        { "read folder", text::Status(layer().open_for_reading(in, "dir").error()), EISDIR },
        { "create in no folder", text::Status(layer().create_new(in, "nowhere/new.TXT", "").error()), ENOENT },
        { "write folder", text::Status(layer().open_for_writing(in, "dir").error()), EISDIR },
        { "link over a taken name", layer().hard_link(in, "file.TXT", "dir"), EEXIST },
        { "write a full disk", layer().write(*full, "abc", 3), ENOSPC },
        { "rename over folder", layer().rename_over(in, "file.TXT", "dir"), EISDIR },
        { "enter a file", text::Status(layer().open_folder(in, "file.TXT").error()), ENOTDIR },
        { "enter nothing", text::Status(layer().open_folder(in, "absent").error()), ENOENT },
    }, text::ErrorSource::Posix);
    // The refused write leaves the handle open, so it still has to be closed, and that close must
    // succeed.
    EXPECT_TRUE(layer().close(*full));
}

}
