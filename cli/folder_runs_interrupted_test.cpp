// A batch stopped by the user while several of its folders are being
// written: every run's temporary file goes, every earlier new file stays
// as it was, and the process ends by the signal, as one run stopped does.
// POSIX only.

#include "cli/command_line.h"

#include "testing/stalled_writes.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

const std::string SKELETON = "Skeleton_Vantor_English_to_another_language.TXT";
const std::string OLD = "Vantor_English_to_another_language.TXT";
const std::string NEW = "New_Vantor_English_to_another_language.TXT";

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
    // Every run that reaches its new file stalls in the middle of it: as
    // many as the jobs write at once.
    const auto batch = [&] {
        std::ostringstream out;
        std::ostringstream err;
        (void)cli::run_command_line(arguments, out, err);
    };
    const int writing = std::min(jobs, folder_count);
    const auto [stalled, status] = testing_support::stopped_while_writing(batch, writing, SIGINT, 20);

    EXPECT_EQ(stalled, writing);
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
