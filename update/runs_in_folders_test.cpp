// Runs given the folder their names resolve against: each reads and writes
// there, the current folder stays as it was, and two runs in two threads
// at once, each in its own folder, never meet.

#include "files/file_layer.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"
#include "update/legacy_spelling.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

struct FolderRun {
    const update::CommandRow* row;
    std::string folder;
    bool windows_spelling; // the inputs named as copied from Windows
};

struct TwoRuns {
    const char* name;
    std::array<FolderRun, 2> runs;
};

void PrintTo(const TwoRuns& runs, std::ostream* out)
{
    *out << runs.name;
}

const TwoRuns CASES[] = {
    { "one_command_in_two_folders",
        { FolderRun { &update::COMMAND_TABLE[0], "one", false },
            FolderRun { &update::COMMAND_TABLE[0], "two", false } } },
    { "two_commands_one_folder_nested",
        { FolderRun { &update::COMMAND_TABLE[1], "one", false },
            FolderRun { &update::COMMAND_TABLE[2], "one/deeper", false } } },
#ifndef _WIN32
    // The second spelling is looked for in the run's folder too.
    { "windows_spelling_in_one",
        { FolderRun { &update::COMMAND_TABLE[2], "one", true },
            FolderRun { &update::COMMAND_TABLE[3], "two", false } } },
#endif
};

// Inputs that tell the folders apart: each wording carries the folder's
// name, and the old file translates the first of them only.
std::string skeleton_of(const std::string& folder)
{
    return folder + " first\r\n\r\n" + folder + " second\r\n\r\n";
}

std::string old_file_of(const std::string& folder)
{
    return folder + " first\r\n" + folder + " translated\r\n";
}

std::string new_file_of(const std::string& folder)
{
    return folder + " first\r\n" + folder + " translated\r\n" + folder + " second\r\n\r\n";
}

class RunsInFolders : public testing::TestWithParam<TwoRuns> { };

TEST_P(RunsInFolders, EachWritesInItsOwnFolderWhileTheCurrentFolderStays)
{
    TemporaryFolder temporary;
    const auto before = fs::current_path();
    std::array<files::Folder, 2> folders;
    for (std::size_t k = 0; k < 2; ++k) {
        const auto& run = GetParam().runs[k];
        fs::create_directories(run.folder);
        const auto spelt = [&](std::string_view name) {
            const std::string plain(name);
            return run.folder + "/" + (run.windows_spelling ? update::windows_1252_spelling(plain) : plain);
        };
        temporary.write(spelt(run.row->skeleton), skeleton_of(run.folder));
        temporary.write(spelt(run.row->old_translation), old_file_of(run.folder));
        auto opened = files::file_layer().open_folder(files::Folder(), run.folder);
        ASSERT_TRUE(opened) << run.folder;
        folders[k] = *opened;
    }

    // Twice, so that the second run of each keeps the first one's file.
    for (int round = 0; round < 2; ++round) {
        std::array<Names, 2> messages;
        std::array<update::RunSummary, 2> summaries;
        {
            std::vector<std::thread> threads;
            for (std::size_t k = 0; k < 2; ++k)
                threads.emplace_back([&, k] {
                    update::RunHooks hooks;
                    hooks.error_box = [&messages, k](const std::string& message) { messages[k].push_back(message); };
                    update::Run run(update::inputs_of_command(*GetParam().runs[k].row, false, folders[k]));
                    run.MISE_A_JOUR(hooks);
                    summaries[k] = run.summary();
                });
            for (auto& thread : threads)
                thread.join();
        }
        for (std::size_t k = 0; k < 2; ++k) {
            const auto& run = GetParam().runs[k];
            SCOPED_TRACE(run.folder + ", round " + std::to_string(round));
            EXPECT_EQ(messages[k], Names {});
            EXPECT_TRUE(summaries[k].written);
            const auto new_file = run.folder + "/" + std::string(run.row->new_translation);
            EXPECT_EQ(temporary.read(new_file), new_file_of(run.folder));
        }
    }

    EXPECT_EQ(fs::current_path(), before);
    // Nothing written where the test stands, only in the folders.
    Names made;
    for (const auto& run : GetParam().runs)
        made.push_back(run.folder.substr(0, run.folder.find('/')));
    std::sort(made.begin(), made.end());
    made.erase(std::unique(made.begin(), made.end()), made.end());
    EXPECT_EQ(temporary.names(), made);
}

INSTANTIATE_TEST_SUITE_P(Folders, RunsInFolders, testing::ValuesIn(CASES),
    [](const auto& info) { return std::string(info.param.name); });

}
