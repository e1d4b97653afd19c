/*
 * Runs the checks that the tests of every system share, against the real layer of the system. The
 * make_ functions lay out the files on the disk, and the expect_ functions then join the shared
 * cases to the caller's own and check them all in one loop. The files must be made before the
 * matching check runs, since the shared cases name them.
 */
#include "files/file_layer_cases.h"

#include "text/utf8_path.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace file_layer_cases {

namespace fs = std::filesystem;
using files::FileKind;

// Taken from the system directly rather than from file_layer(), so that a ScopedFileLayer on the
// thread cannot change what is tested.
files::FileLayer& layer()
{
    return files::system_file_layer();
}

files::Folder opened(const testing_support::TemporaryFolder& folder)
{
    auto opened = layer().open_folder(files::Folder(), text::utf8_from_path(folder.path()));
    EXPECT_TRUE(opened);
    // After a failed open the test is marked as failed but goes on with a default Folder:
    // ASSERT_TRUE cannot be used in a function that returns a value.
    return opened ? *opened : files::Folder();
}

void make_file_and_folder(const testing_support::TemporaryFolder& folder)
{
    folder.write("file.TXT", "x");
    fs::create_directory(folder.path() / "dir");
}

void expect_kinds(const files::Folder& in, const std::vector<KindCase>& own_cases)
{
    std::vector<KindCase> cases {
        { "absent.TXT", FileKind::Absent },
        { "file.TXT", FileKind::Regular },
        { "dir", FileKind::Folder },
        // A slash parts folders on every system.
        { "dir/absent/deeper", FileKind::Absent },
    };
    cases.insert(cases.end(), own_cases.begin(), own_cases.end());
    for (const auto& c : cases)
        EXPECT_EQ(layer().kind_of(in, c.name), c.kind) << c.name;
}

void make_two_files_one_linked(const testing_support::TemporaryFolder& folder)
{
    // Both files hold the same bytes, so that a same_file which compared contents would be caught
    // on a.TXT and b.TXT.
    folder.write("a.TXT", "same bytes");
    folder.write("b.TXT", "same bytes");
    fs::create_hard_link(folder.path() / "a.TXT", folder.path() / "hard.TXT");
}

void expect_same_files(const files::Folder& in, const std::vector<SameFileCase>& own_cases)
{
    std::vector<SameFileCase> cases {
        { "a.TXT", "a.TXT", true },
        { "a.TXT", "hard.TXT", true },
        { "a.TXT", "b.TXT", false },
        { "a.TXT", "absent.TXT", false },
        { "absent.TXT", "absent.TXT", false },
    };
    cases.insert(cases.end(), own_cases.begin(), own_cases.end());
    for (const auto& c : cases)
        EXPECT_EQ(layer().same_file(in, c.first, c.second), c.same) << c.first << " and " << c.second;
}

void expect_failures(const files::Folder& in, const std::vector<FailureCase>& own_cases, text::ErrorSource source)
{
    // The shared operations run while this list is built, and the loop below only looks at their
    // results. Without file.TXT in the folder, "create taken" would succeed and make the file.
    std::vector<FailureCase> cases {
        { "read absent", text::Status(layer().open_for_reading(in, "absent.TXT").error()), ENOENT },
        { "create taken", text::Status(layer().create_new(in, "file.TXT", "").error()), EEXIST },
        { "link to absent", layer().hard_link(in, "absent.TXT", "new.TXT"), ENOENT },
        { "rename absent", layer().rename_over(in, "absent.TXT", "to.TXT"), ENOENT },
        { "remove absent", layer().remove(in, "absent.TXT"), ENOENT },
    };
    cases.insert(cases.end(), own_cases.begin(), own_cases.end());
    for (const auto& c : cases) {
        // A success carries no error to compare, so it is reported here and the loop moves on to
        // the next case.
        if (c.status) {
            ADD_FAILURE() << c.operation << " did not fail";
            continue;
        }
        EXPECT_EQ(c.status.error().source, source) << c.operation;
        EXPECT_EQ(text::error_number(c.status.error()), c.number) << c.operation;
    }
}

void expect_exclusive_lock(const files::Folder& in, const LockNames& names, const LockTry& try_lock)
{
    const auto first = layer().lock_folder(in, names.held, 0);
    // Two questions in one: the outer value says that the lock could be asked for, the inner one
    // that no other holder had it.
    ASSERT_TRUE(first && *first) << names.held;
    for (const auto& spelling : names.held_spellings) {
        const auto taken = try_lock(spelling, 50);
        // This only asserts that the try could be made; whether it took the lock is the value
        // checked next, which must be false while first is held.
        ASSERT_TRUE(taken) << spelling;
        EXPECT_FALSE(*taken) << spelling << ": held under " << names.held;
    }
    // Taken while first is still held, which shows that the lock belongs to one folder and not to
    // the whole process.
    const auto elsewhere = layer().lock_folder(in, names.elsewhere, 0);
    ASSERT_TRUE(elsewhere && *elsewhere) << names.elsewhere;
    layer().unlock_folder(**elsewhere);
    layer().unlock_folder(**first);
    // A wait of 0 is enough here, because the lock has already been let go.
    const auto again = try_lock(names.again, 0);
    ASSERT_TRUE(again) << names.again;
    EXPECT_TRUE(*again) << names.again;
}

}
