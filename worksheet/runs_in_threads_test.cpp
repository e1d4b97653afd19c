// Runs in threads of one process, each on its own folder with its report,
// names relative to it: every file and every message is byte for byte what
// the same runs give one after the other. Nothing of one run reaches the
// other.

#include "worksheet/report_after_run.h"
#include "worksheet/suggestions_beside_run.h"

#include "files/file_layer.h"
#include "testing/captured_errors.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"
#include "update/run_hooks.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <array>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;

// The inputs of one folder's run; an empty old file is none.
struct FolderInputs {
    std::string skeleton;
    std::string old_translation;
};

// count pairs of wordings numbered from first, every step-th with a
// translation, some wordings met twice with translations that differ.
std::string pairs(const std::string& stem, int first, int count, int step, bool repeated)
{
    std::string text;
    for (int k = first; k < first + count; ++k) {
        const auto wording = "The " + stem + " number " + std::to_string(k) + " is ready";
        text += wording + "\r\n" + (k % step == 0 ? "Le " + stem + " " + std::to_string(k) + " est pr\xEAt" : "")
            + "\r\n";
        if (repeated && k % 7 == 0)
            text += wording + "\r\nautre " + std::to_string(k) + "\r\n";
    }
    return text;
}

// What a run left: its new file, its report and its messages.
struct Outcome {
    std::string new_file;
    std::string report;
    std::vector<std::string> messages;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << outcome.new_file.size() << " bytes of new file, " << outcome.report.size() << " of report, "
         << testing::PrintToString(outcome.messages);
}

// One run given folder, its names relative to it, and its report, as a
// front end makes them: the report's work beside the run.
Outcome run_in(const TemporaryFolder& folder, bool beside_run)
{
    CapturedErrors errors;
    const auto opened = files::file_layer().open_folder(files::Folder(), text::utf8_from_path(folder.path()));
    if (!opened)
        throw std::runtime_error("cannot open the test's folder");
    update::Run run({ "skeleton.txt", "old.txt", "new.txt", true, *opened });
    worksheet::SuggestionsBesideRun beside(2);
    update::RunHooks hooks { errors.box(), {}, {}, nullptr };
    if (beside_run)
        hooks.index_built = beside.notice();
    run.MISE_A_JOUR(hooks);
    worksheet::write_report_after_run(run, "report.txt", hooks, { 2, &beside });
    Outcome outcome { {}, {}, errors.messages() };
    if (folder.exists("new.txt"))
        outcome.new_file = folder.read("new.txt");
    if (folder.exists("report.txt"))
        outcome.report = folder.read("report.txt");
    return outcome;
}

struct ThreadsCase {
    const char* name;
    std::array<FolderInputs, 2> folders;
    bool beside_run;
};

void PrintTo(const ThreadsCase& threads_case, std::ostream* out)
{
    *out << threads_case.name;
}

class RunsInThreads : public testing::TestWithParam<ThreadsCase> { };

TEST_P(RunsInThreads, GiveWhatTheSameRunsGiveOneAfterTheOther)
{
    const auto& c = GetParam();
    TemporaryFolder folders[2];
    for (int k = 0; k < 2; ++k) {
        folders[k].write("skeleton.txt", c.folders[k].skeleton);
        if (!c.folders[k].old_translation.empty())
            folders[k].write("old.txt", c.folders[k].old_translation);
    }
    Outcome one_after_the_other[2];
    for (int k = 0; k < 2; ++k) {
        one_after_the_other[k] = run_in(folders[k], c.beside_run);
        std::filesystem::remove(folders[k].path() / "new.txt");
        std::filesystem::remove(folders[k].path() / "report.txt");
    }
    ASSERT_NE(one_after_the_other[0], one_after_the_other[1]);

    // Started together, a few times, so that the runs overlap all along.
    for (int round = 0; round < 4; ++round) {
        Outcome at_once[2];
        // A gate of a mutex and a condition rather than std::latch, whose
        // wait in libstdc++ 12 without a futex (as on Windows) now and then
        // misses its wake-up and never returns.
        std::mutex gate;
        std::condition_variable opened;
        int arrived = 0;
        std::thread threads[2];
        for (int k = 0; k < 2; ++k)
            threads[k] = std::thread([&, k] {
                {
                    std::unique_lock lock(gate);
                    ++arrived;
                    opened.notify_all();
                    opened.wait(lock, [&] { return arrived == 2; });
                }
                at_once[k] = run_in(folders[k], c.beside_run);
            });
        for (auto& thread : threads)
            thread.join();
        for (int k = 0; k < 2; ++k)
            EXPECT_EQ(at_once[k], one_after_the_other[k]) << "folder " << k << ", round " << round;
    }
}

// A skeleton's translation lines are empty, but for its first.
constexpr int UNTRANSLATED = 1 << 30;
const FolderInputs LARGE_REPEATED { pairs("file", 0, 3000, UNTRANSLATED, false) + pairs("page", 0, 200, UNTRANSLATED, false),
    pairs("file", 100, 3000, 3, true) + pairs("window", 0, 300, 1, false) };
const FolderInputs LARGE_DISTINCT { pairs("folder", 0, 2500, UNTRANSLATED, false) + pairs("menu", 0, 100, UNTRANSLATED, false),
    pairs("folder", 50, 2500, 2, false) + pairs("dialog", 0, 200, 1, false) };
const FolderInputs OLD_FILE_MISSING { pairs("key", 0, 100, UNTRANSLATED, false), "" };

INSTANTIATE_TEST_SUITE_P(Folders, RunsInThreads,
    testing::Values(ThreadsCase { "repeated_and_distinct", { LARGE_REPEATED, LARGE_DISTINCT }, false },
        ThreadsCase { "repeated_and_distinct_beside_the_runs", { LARGE_REPEATED, LARGE_DISTINCT }, true },
        ThreadsCase { "one_that_stops", { OLD_FILE_MISSING, LARGE_REPEATED }, true }),
    [](const auto& info) { return std::string(info.param.name); });

}
