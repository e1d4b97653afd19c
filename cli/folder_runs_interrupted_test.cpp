// A batch stopped by the user while several of its folders are being
// written: every run's temporary file goes, every earlier new file stays
// as it was, and the process ends by the signal, as one run stopped does.
// POSIX only.

#include "cli/command_line.h"

#include "files/file_layer.h"
#include "testing/ended_child.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <poll.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

const std::string SKELETON = "Skeleton_Vantor_English_to_another_language.TXT";
const std::string OLD = "Vantor_English_to_another_language.TXT";
const std::string NEW = "New_Vantor_English_to_another_language.TXT";

// Each write writes half its bytes, tells the other end of the pipe, and
// waits there for the end: every run that reaches its new file stops in
// the middle of it.
class StallingLayer final : public testing_support::PassThroughFileLayer {
public:
    explicit StallingLayer(int tell)
        : m_tell(tell)
    {
    }
    text::Status write(files::FileHandle handle, const char* bytes, std::int64_t count) override
    {
        (void)real().write(handle, bytes, count / 2);
        const char written = 'w';
        if (::write(m_tell, &written, 1) != 1)
            ::_exit(3);
        for (;;)
            ::pause();
    }

private:
    int m_tell;
};

std::string folder_name(int k)
{
    std::string name = "f";
    name += std::to_string(k);
    return name;
}

struct Stop {
    int jobs;
    int folders;
};

void PrintTo(const Stop& stop, std::ostream* out)
{
    *out << stop.jobs << " jobs, " << stop.folders << " folders";
}

class InterruptedBatch : public testing::TestWithParam<Stop> { };

TEST_P(InterruptedBatch, LeavesNoTemporaryFileAndEveryEarlierFileWhole)
{
    const auto [jobs, folder_count] = GetParam();
    TemporaryFolder folder;
    std::vector<std::string> arguments { "-j", std::to_string(jobs), "--no-report", "vantor-en" };
    for (int k = 0; k < folder_count; ++k) {
        const auto name = folder_name(k);
        fs::create_directory(name);
        folder.write(name + "/" + SKELETON, std::string(5000, 'w') + "\r\n\r\n");
        folder.write(name + "/" + OLD, std::string(5000, 'w') + "\r\ntranslated\r\n");
        folder.write(name + "/" + NEW, "the translator's work in " + name + "\r\n");
        arguments.push_back(name);
    }
    int pipe_ends[2];
    ASSERT_EQ(::pipe(pipe_ends), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // As started from a terminal, whatever the test runner ignores.
        for (const int each : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
            std::signal(each, SIG_DFL);
        StallingLayer layer(pipe_ends[1]);
        const files::ScopedFileLayer installed(layer);
        std::ostringstream out;
        std::ostringstream err;
        (void)cli::run_command_line(arguments, out, err);
        ::_exit(2);
    }
    ::close(pipe_ends[1]);
    // As many runs as the jobs are writing at once: each tells once.
    int writing = 0;
    char told = 0;
    pollfd tells { pipe_ends[0], POLLIN, 0 };
    while (writing < std::min(jobs, folder_count) && ::poll(&tells, 1, 20000) == 1 && ::read(pipe_ends[0], &told, 1) == 1)
        ++writing;
    ::close(pipe_ends[0]);
    ::kill(child, writing == std::min(jobs, folder_count) ? SIGINT : SIGKILL);
    const int status = testing_support::ended_within(child, 20);

    EXPECT_EQ(writing, std::min(jobs, folder_count));
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGINT);
    for (int k = 0; k < folder_count; ++k) {
        const auto name = folder_name(k);
        EXPECT_EQ(folder.read(name + "/" + NEW), "the translator's work in " + name + "\r\n");
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(name))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string> { NEW, SKELETON, OLD })) << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Jobs, InterruptedBatch, testing::Values(Stop { 1, 3 }, Stop { 4, 6 }, Stop { 8, 3 }),
    [](const auto& info) {
        return std::to_string(info.param.jobs) + "_jobs_" + std::to_string(info.param.folders) + "_folders";
    });

}
