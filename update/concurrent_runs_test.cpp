// Two runs, in two processes, writing the same new file at once: what is
// left under its name is the whole output of one of them, never a mix or
// a cut file, and no temporary file stays.

#include "testing/captured_errors.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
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
    std::int64_t write(text::FileHandle handle, const char* bytes, std::int64_t count) override
    {
        std::int64_t total = 0;
        while (total < count) {
            const auto step = std::min<std::int64_t>(count - total, 16 * 1024);
            const auto written = real().write(handle, bytes + total, step);
            total += written;
            if (written < step)
                break;
            ::usleep(500);
        }
        return total;
    }

private:
    text::ScopedFileLayer m_installed;
};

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
                ::_exit(update::last_run_summary.written ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        for (const pid_t child : children) {
            int status = 0;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status)) << status;
        }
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
