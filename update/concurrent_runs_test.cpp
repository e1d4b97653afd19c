// Runs in many processes writing the same new file at once: one at a time
// writes, the others wait for it. What is left under the name is the whole
// output of one of them, never a mix or a cut file; the translator's
// earlier file is never lost; a run that says it kept the earlier file as
// .bak did; no temporary file stays.

#include "testing/captured_errors.h"
#include "testing/ended_child.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

// Many pairs, so that writing takes long enough for the runs to overlap;
// each skeleton's wordings carry its own mark.
std::string skeleton_marked(char mark)
{
    std::string text;
    for (int k = 0; k < 40000; ++k)
        text += std::string(1, mark) + " wording number " + std::to_string(k) + "\r\n\r\n";
    return text;
}

std::string output_marked(char mark)
{
    std::string text;
    for (int k = 0; k < 40000; ++k)
        text += std::string(1, mark) + " wording number " + std::to_string(k) + "\r\n"
            + (k % 2 ? "translated\r\n" : "\r\n");
    return text;
}

std::string old_file()
{
    std::string text;
    for (const char mark : { 'a', 'b' })
        for (int k = 1; k < 40000; k += 2)
            text += std::string(1, mark) + " wording number " + std::to_string(k) + "\r\ntranslated\r\n";
    return text;
}

// Writes in small steps with pauses between, so that the writing of one
// run spans that of the other.
class SlowWriteLayer final : public testing_support::PassThroughFileLayer {
public:
    SlowWriteLayer()
        : m_installed(*this)
    {
    }
    text::Status write(files::FileHandle handle, const char* bytes, std::int64_t count) override
    {
        for (std::int64_t total = 0; total < count;) {
            const auto step = std::min<std::int64_t>(count - total, 16 * 1024);
            if (const auto written = real().write(handle, bytes + total, step); !written)
                return written;
            total += step;
            ::usleep(500);
        }
        return {};
    }

private:
    files::ScopedFileLayer m_installed;
};

// How a run in a child process ended.
constexpr int WROTE = 0;
constexpr int WROTE_AND_KEPT = 1;

std::vector<std::string> names_in(const TemporaryFolder& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.push_back(entry.path().filename().string());
    return names;
}

// Runs in children at once, let go together; the statuses they end with.
std::vector<int> runs_at_once(const std::vector<const char*>& skeletons)
{
    int start[2];
    if (::pipe(start) != 0)
        return {};
    std::vector<pid_t> children;
    for (const char* skeleton : skeletons) {
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(start[1]);
            char go;
            [[maybe_unused]] const auto released = ::read(start[0], &go, 1);
            testing_support::CapturedErrors errors;
            SlowWriteLayer slow;
            update::Run run({ skeleton, "old.TXT", "New.TXT" });
            run.MISE_A_JOUR({});
            if (run.summary().written && errors.messages().empty())
                ::_exit(run.summary().kept_earlier_as == "New.TXT.bak" ? WROTE_AND_KEPT : WROTE);
            for (const auto& message : errors.messages())
                std::fprintf(stderr, "%s: %s\n", skeleton, message.c_str());
            ::_exit(3);
        }
        children.push_back(child);
    }
    ::close(start[0]);
    ::close(start[1]);
    // All ended before any is judged, so that none outlives the test.
    std::vector<int> statuses;
    for (const pid_t child : children)
        statuses.push_back(testing_support::ended_within(child, 120));
    return statuses;
}

TEST(ConcurrentRuns, LeaveTheWholeOutputOfOneOfThem)
{
    TemporaryFolder folder;
    folder.write("a.TXT", skeleton_marked('a'));
    folder.write("b.TXT", skeleton_marked('b'));
    folder.write("old.TXT", old_file());
    const auto a = output_marked('a');
    const auto b = output_marked('b');
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (const int status : runs_at_once({ "a.TXT", "b.TXT" })) {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_TRUE(WEXITSTATUS(status) == WROTE || WEXITSTATUS(status) == WROTE_AND_KEPT) << WEXITSTATUS(status);
        }
        const auto result = folder.read("New.TXT");
        EXPECT_TRUE(result == a || result == b) << result.size() << " bytes";
        // The earlier file, if one was kept, is whole too.
        if (folder.exists("New.TXT.bak")) {
            const auto kept = folder.read("New.TXT.bak");
            EXPECT_TRUE(kept == a || kept == b) << kept.size() << " bytes";
        }
        for (const auto& name : names_in(folder))
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

// The same button clicked in several windows at once over the translator's
// work: the first run keeps the work as .bak, the others write the same
// file again and leave the .bak alone, so the work is never pushed out.
TEST(ConcurrentRuns, NeverLoseTheTranslatorsEarlierFile)
{
    const auto a = output_marked('a');
    for (const std::size_t count : { 2u, 5u, 20u }) {
        SCOPED_TRACE(std::to_string(count) + " runs");
        TemporaryFolder folder;
        folder.write("a.TXT", skeleton_marked('a'));
        folder.write("old.TXT", old_file());
        const std::string work = "the translator's own work\r\n";
        folder.write("New.TXT", work);

        const auto statuses = runs_at_once(std::vector<const char*>(count, "a.TXT"));

        int kept = 0;
        for (const int status : statuses) {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            ASSERT_TRUE(WEXITSTATUS(status) == WROTE || WEXITSTATUS(status) == WROTE_AND_KEPT) << WEXITSTATUS(status);
            kept += WEXITSTATUS(status) == WROTE_AND_KEPT;
        }
        EXPECT_EQ(kept, 1) << "each run that says it kept the work did";
        EXPECT_TRUE(folder.read("New.TXT") == a);
        EXPECT_EQ(folder.read("New.TXT.bak"), work);
        EXPECT_EQ(names_in(folder).size(), 4u) << "no temporary file is left";
    }
}

}
