// Two runs, in two processes, writing the same new file at once: what is
// left under its name is the whole output of one of them, never a mix or
// a cut file, and no temporary file stays. A run that finds the earlier
// file moved away by the other one keeps nothing, replaces nothing and
// says so; at least one of them writes.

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
    text::Status write(text::FileHandle handle, const char* bytes, std::int64_t count) override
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
    text::ScopedFileLayer m_installed;
};

// How a run in a child process ended.
constexpr int WROTE = 0;
constexpr int COULD_NOT_KEEP = 1;
const std::string CANNOT_KEEP
    = "Cannot keep the earlier file as New.TXT.bak / Impossible de garder l'ancien fichier sous New.TXT.bak";

TEST(ConcurrentRuns, LeaveTheWholeOutputOfOneOfThem)
{
    TemporaryFolder folder;
    folder.write("a.TXT", skeleton_marked('a'));
    folder.write("b.TXT", skeleton_marked('b'));
    folder.write("old.TXT", old_file());
    const auto a = output_marked('a');
    const auto b = output_marked('b');
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        int start[2];
        ASSERT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (const char* skeleton : { "a.TXT", "b.TXT" }) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(start[1]);
                char go;
                // Both wait until the parent lets them go together.
                [[maybe_unused]] const auto released = ::read(start[0], &go, 1);
                testing_support::CapturedErrors errors;
                SlowWriteLayer slow;
                update::NOM_SQUELETTE = skeleton;
                update::NOM_TRADUCTION = "old.TXT";
                update::NOM_NOUVEAU = "New.TXT";
                update::MISE_A_JOUR();
                if (update::last_run_summary.written && errors.messages().empty())
                    ::_exit(WROTE);
                // The other run moved the earlier file away between the
                // comparison and the keeping: this one replaces nothing.
                if (errors.messages() == std::vector<std::string> { CANNOT_KEEP })
                    ::_exit(COULD_NOT_KEEP);
                for (const auto& message : errors.messages())
                    std::fprintf(stderr, "%s: %s\n", skeleton, message.c_str());
                ::_exit(3);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        // Both ended before either is judged, so that none outlives the test.
        std::vector<int> statuses;
        for (const pid_t child : children)
            statuses.push_back(testing_support::ended_within(child, 60));
        int wrote = 0;
        for (const int status : statuses) {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_TRUE(WEXITSTATUS(status) == WROTE || WEXITSTATUS(status) == COULD_NOT_KEEP) << WEXITSTATUS(status);
            wrote += WEXITSTATUS(status) == WROTE;
        }
        EXPECT_GE(wrote, 1);
        const auto result = folder.read("New.TXT");
        EXPECT_TRUE(result == a || result == b) << result.size() << " bytes";
        // The earlier file, if one was kept, is whole too.
        if (folder.exists("New.TXT.bak")) {
            const auto kept = folder.read("New.TXT.bak");
            EXPECT_TRUE(kept == a || kept == b) << kept.size() << " bytes";
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            names.push_back(entry.path().filename().string());
        for (const auto& name : names)
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    }
}

}
