// The earlier file kept as .bak in one step, and the folder's lock: at
// every moment the name holds the earlier file or the new one, and the
// .bak the older .bak or the earlier file, whatever fails or stops the
// process on the way.

#include "files/file_replacement.h"

#include "files/file_layer.h"
#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/listed_pieces.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "testing/ended_child.h"

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using testing_support::CapturedErrors;
using testing_support::ListedPieces;
using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;
using Operation = ScriptedFileLayer::Operation;
using Messages = std::vector<std::string>;
using Names = std::vector<std::string>;

// Each after the usual cause of the faults given, an input/output error.
const std::string CANNOT_KEEP
    = "Cannot keep the earlier file as out.TXT.bak / Impossible de garder l'ancien fichier sous out.TXT.bak"
    + testing_support::FAILING_DISK;
const std::string CANNOT_REPLACE = "Impossible de remplacer le fichier out.TXT." + testing_support::FAILING_DISK;
const std::string SHORT_WRITE = "Ecriture du texte impossible. Disque dur plein?" + testing_support::FAILING_DISK;

text::FileResultFlag replace_keeping(text::Text& kept_as)
{
    return files::replace_whole_file(
        files::Folder(), "out.TXT", ListedPieces({ "new" }), files::EarlierFile::KeptIfDifferent, kept_as);
}

struct KeepingCase {
    const char* name;
    std::vector<ScriptedFileLayer::Fault> faults;
    Messages messages;
    const char* out_after;
    const char* bak_after;
};

TEST(KeptEarlierFile, EveryFailureOfTheSequenceLeavesTheEarlierFileOrTheNewOne)
{
    const std::vector<KeepingCase> cases {
        { "no_fault", {}, {}, "new", "earlier" },
        // Where the file system gives no second names: a copy.
        { "no_hard_links", { { "out.TXT.bak", Operation::HardLink } }, {}, "new", "earlier" },
        { "no_hard_links_copy_not_created",
            { { "out.TXT.bak", Operation::HardLink }, { "out.TXT.bak", Operation::CreateNew } }, { CANNOT_KEEP },
            "earlier", "older" },
        { "no_hard_links_copy_not_written",
            { { "out.TXT.bak", Operation::HardLink }, { "out.TXT.bak", Operation::Write, 2 } }, { CANNOT_KEEP },
            "earlier", "older" },
        { "no_hard_links_copy_not_flushed",
            { { "out.TXT.bak", Operation::HardLink }, { "out.TXT.bak", Operation::Flush } }, { CANNOT_KEEP },
            "earlier", "older" },
        { "bak_not_renamed", { { "out.TXT.bak", Operation::RenameOver } }, { CANNOT_KEEP }, "earlier", "older" },
        // Kept just before: the earlier file is under both names.
        { "new_file_not_renamed", { { "out.TXT", Operation::RenameOver } }, { CANNOT_REPLACE }, "earlier", "earlier" },
        { "new_file_not_flushed", { { "out.TXT", Operation::Flush } }, { SHORT_WRITE }, "earlier", "older" },
        // The renames are done: the run says the disk may not hold them.
        { "folder_not_flushed", { { ".", Operation::FlushFolder } }, { SHORT_WRITE }, "new", "earlier" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        folder.write("out.TXT", "earlier");
        folder.write("out.TXT.bak", "older");
        ScriptedFileLayer layer;
        for (const auto& fault : c.faults)
            layer.add(fault);
        CapturedErrors errors;
        text::Text kept_as;

        const auto flag = replace_keeping(kept_as);

        EXPECT_EQ(errors.messages(), c.messages);
        EXPECT_EQ(flag, c.messages.empty() ? text::SUCCESS : text::FAILURE);
        EXPECT_EQ(folder.read("out.TXT"), c.out_after);
        EXPECT_EQ(folder.read("out.TXT.bak"), c.bak_after);
        EXPECT_EQ(folder.names(), (Names { "out.TXT", "out.TXT.bak" })) << "no temporary file is left";
        EXPECT_EQ(layer.open_handles(), 0u);
    }
}

// A folder that takes new names but lets none go (append-only): the run
// fails at its rename and says which temporary file it had to leave.
TEST(KeptEarlierFile, ATemporaryFileThatCannotBeRemovedIsSaid)
{
    TemporaryFolder folder;
    folder.write("out.TXT", "earlier");
    ScriptedFileLayer layer;
    layer.add({ "out.TXT", Operation::RenameOver });
    layer.add({ "out.TXT", Operation::Remove });
    CapturedErrors errors;
    text::Text kept_as;

    EXPECT_EQ(files::replace_whole_file(
                  files::Folder(), "out.TXT", ListedPieces({ "new" }), files::EarlierFile::Replaced, kept_as),
        text::FAILURE);

    const auto names = folder.names();
    ASSERT_EQ(names.size(), 2u);
    const auto& left = names[1];
    EXPECT_TRUE(left.starts_with("out.TXT.tmp")) << left;
    EXPECT_EQ(errors.messages(),
        (Messages { CANNOT_REPLACE,
            "Cannot remove the temporary file " + left + ": it may be deleted / Impossible de supprimer le fichier "
                "temporaire " + left + " : il peut \xC3\xAAtre supprim\xC3\xA9" + testing_support::FAILING_DISK }));
    EXPECT_EQ(folder.read("out.TXT"), "earlier");
}

TEST(FolderLock, AnotherUpdateHoldingItForTheWholeWaitIsSaidAndNothingChanges)
{
    TemporaryFolder folder;
    folder.write("out.TXT", "earlier");
    ScriptedFileLayer layer;
    layer.add({ ".", Operation::LockFolder });
    CapturedErrors errors;
    text::Text kept_as;

    EXPECT_EQ(replace_keeping(kept_as), text::FAILURE);

    EXPECT_EQ(errors.messages(),
        Messages { "Another update is writing out.TXT: try again when it ends / Une autre mise \xC3\xA0 jour \xC3\xA9"
                   "crit out.TXT : r\xC3\xA9" "essayez quand elle sera finie" });
    EXPECT_EQ(folder.read("out.TXT"), "earlier");
    EXPECT_EQ(folder.names(), Names { "out.TXT" });
}

// Held by another thread for a while, the lock is waited for, and the
// replacement is done once it is let go.
TEST(FolderLock, AReplacementWaitsForTheHolderToLetItGo)
{
    TemporaryFolder folder;
    folder.write("out.TXT", "earlier");
    auto& layer = files::system_file_layer();
    // Taken and let go by the holder's own thread, as a Windows mutex must.
    std::atomic<bool> held = false;
    std::atomic<bool> taken = false;
    std::atomic<bool> let_go = false;
    std::thread holder([&] {
        const auto lock = layer.lock_folder(files::Folder(), ".", 0);
        taken = lock && *lock;
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        let_go = true;
        if (lock && *lock)
            layer.unlock_folder(**lock);
    });
    while (!held)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_TRUE(taken);
    CapturedErrors errors;
    text::Text kept_as;

    EXPECT_EQ(replace_keeping(kept_as), text::SUCCESS);

    EXPECT_TRUE(let_go);
    holder.join();
    EXPECT_EQ(errors.messages(), Messages {});
    EXPECT_EQ(folder.read("out.TXT"), "new");
    EXPECT_EQ(folder.read("out.TXT.bak"), "earlier");
}

#ifndef _WIN32

// A process stopped at one step of the sequence, just before it: by an
// interruption, which removes the temporary files, or killed outright.
TEST(KeptEarlierFile, AProcessStoppedAtAnyStepLeavesTheEarlierFileOrTheNewOne)
{
    const struct {
        Operation operation;
        const char* name; // as the layer names it, temporary names cut at ".tmp"
    } steps[] = {
        { Operation::CreateNew, "out.TXT.tmp" },
        { Operation::Write, "out.TXT.tmp" },
        { Operation::Flush, "out.TXT.tmp" },
        { Operation::Close, "out.TXT.tmp" },
        { Operation::HardLink, "out.TXT.bak.tmp" },
        { Operation::RenameOver, "out.TXT.bak" },
        { Operation::RenameOver, "out.TXT" },
        { Operation::FlushFolder, "." },
    };
    for (const int signal_number : { SIGINT, SIGTERM, SIGKILL })
        for (const auto& step : steps) {
            SCOPED_TRACE(std::to_string(signal_number) + " before " + std::to_string(static_cast<int>(step.operation))
                + " " + step.name);
            TemporaryFolder folder;
            folder.write("out.TXT", "earlier");
            folder.write("out.TXT.bak", "older");
            const pid_t child = ::fork();
            if (child == 0) {
                for (const int each : { SIGINT, SIGTERM })
                    std::signal(each, SIG_DFL);
                ScriptedFileLayer layer;
                layer.on_call = [&](Operation operation, const std::string& name) {
                    const auto cut = name.find(".tmp");
                    const auto named = cut == std::string::npos ? name : name.substr(0, cut + 4);
                    if (operation == step.operation && named == step.name)
                        ::raise(signal_number);
                };
                CapturedErrors errors;
                text::Text kept_as;
                replace_keeping(kept_as);
                ::_exit(3);
            }
            const int status = testing_support::ended_within(child, 10);
            ASSERT_TRUE(WIFSIGNALED(status)) << status;
            EXPECT_EQ(WTERMSIG(status), signal_number);
            const auto out = folder.read("out.TXT");
            const auto bak = folder.read("out.TXT.bak");
            EXPECT_TRUE(out == "earlier" || out == "new") << out;
            EXPECT_TRUE(bak == "older" || bak == "earlier") << bak;
            EXPECT_TRUE(out == "earlier" || bak == "earlier") << "the earlier file is lost";
            if (signal_number != SIGKILL) {
                EXPECT_EQ(folder.names(), (Names { "out.TXT", "out.TXT.bak" })) << "no temporary file is left";
            }
        }
}

// A folder that really takes new names but lets none go, where the system
// allows it to be made so.
TEST(KeptEarlierFile, InAnAppendOnlyFolderTheLeftTemporaryFileIsSaid)
{
    TemporaryFolder folder;
    ::mkdir("kept", 0755);
    folder.write("kept/out.TXT", "earlier");
    if (std::system("chattr +a kept 2>/dev/null") != 0)
        GTEST_SKIP() << "chattr +a is refused here (not ext2/3/4, or no CAP_LINUX_IMMUTABLE)";
    CapturedErrors errors;
    text::Text kept_as;
    const auto flag = files::replace_whole_file(
        files::Folder(), "kept/out.TXT", ListedPieces({ "new" }), files::EarlierFile::Replaced, kept_as);
    const auto messages = errors.messages();
    const auto names = folder.names();
    std::vector<std::string> inside;
    for (const auto& entry : std::filesystem::directory_iterator("kept"))
        inside.push_back(entry.path().filename().string());
    ASSERT_EQ(std::system("chattr -a kept"), 0);
    EXPECT_EQ(flag, text::FAILURE);
    EXPECT_EQ(folder.read("kept/out.TXT"), "earlier");
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Impossible de remplacer le fichier kept/out.TXT." + testing_support::DENIED);
    EXPECT_TRUE(messages[1].starts_with("Cannot remove the temporary file kept/out.TXT.tmp")) << messages[1];
    EXPECT_EQ(inside.size(), 2u);
}

#endif

}
