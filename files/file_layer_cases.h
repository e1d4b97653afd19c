#pragma once

// What the file layer's tests on every system share: the test's folder
// opened as a run opens it, the cases every system answers alike, and the
// checks of each table. Each system's test adds its own cases to them.

#include "files/file_layer.h"
#include "testing/temporary_folder.h"

#include <functional>
#include <string>
#include <vector>

namespace file_layer_cases {

files::FileLayer& layer();

// The test's folder, opened: names resolve against it as a run's do (on
// Windows, joined to its absolute name), not against the current folder.
files::Folder opened(const testing_support::TemporaryFolder& folder);

// What a name leads to, for the cases of every system and the system's
// own. Those of every system name file.TXT, a file, and dir, a folder,
// which make_file_and_folder makes.
struct KindCase {
    std::string name;
    files::FileKind kind;
};
void make_file_and_folder(const testing_support::TemporaryFolder& folder);
void expect_kinds(const files::Folder& in, const std::vector<KindCase>& own_cases);

// Whether two names lead to one file, for the cases of every system and
// the system's own. Those of every system name a.TXT and b.TXT, two files
// of the same bytes, and hard.TXT, a second name of a.TXT, which
// make_two_files_one_linked makes.
struct SameFileCase {
    std::string first;
    std::string second;
    bool same;
};
void make_two_files_one_linked(const testing_support::TemporaryFolder& folder);
void expect_same_files(const files::Folder& in, const std::vector<SameFileCase>& own_cases);

// Operations that fail, each with the error number errno would hold for
// it: the system's own cases, and those of every system, which need
// file.TXT, a file, in the folder. Each must have failed with an error of
// the system's own source.
struct FailureCase {
    std::string operation;
    text::Status status;
    int number;
};
void expect_failures(const files::Folder& in, const std::vector<FailureCase>& own_cases, text::ErrorSource source);

// A try at the folder lock as each system's test makes it (from this
// thread or another): whether it was taken, let go again at once if so.
using LockTry = std::function<text::Expected<bool>(const std::string& name, int wait_milliseconds)>;

// The folder's lock: held under held, it keeps out every try under each of
// held_spellings; the lock of elsewhere, another folder, is another one;
// once let go, a try under again takes it.
struct LockNames {
    std::string held;
    std::vector<std::string> held_spellings;
    std::string elsewhere;
    std::string again;
};
void expect_exclusive_lock(const files::Folder& in, const LockNames& names, const LockTry& try_lock);

}
