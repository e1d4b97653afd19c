// Many folders at once within the files the process may open: with room
// for a few runs' descriptors only, a list updated with more jobs than
// that gives what one at a time gives, instead of runs failing for want of
// a descriptor.

#include "cli/command_line.h"

#include "files/file_layer.h"
#include "testing/ended_child.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each temporary file made slowly, so that the runs of the list overlap,
// each holding its descriptors meanwhile.
class SlowCreation : public testing_support::PassThroughFileLayer {
public:
    text::Expected<files::FileHandle> create_new(
        const files::Folder& folder, const std::string& name, const std::string& permissions_of) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return PassThroughFileLayer::create_new(folder, name, permissions_of);
    }
};

constexpr int FOLDERS = 24;

std::string folder_name(int k)
{
    char name[16];
    std::snprintf(name, sizeof name, "f%d", k);
    return name;
}

// In the child: the descriptors limited to those open now and a few more,
// then the list updated with a job for each folder. Exits with the status
// of the command line, or 9 when a line says a run failed.
[[noreturn]] void update_with_few_descriptors()
{
    int open_now = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++open_now;
    }
    const rlimit limit { static_cast<rlim_t>(open_now + 24), static_cast<rlim_t>(open_now + 24) };
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        ::_exit(8);
    SlowCreation slow;
    const files::ScopedFileLayer in_use(slow);
    std::vector<std::string> arguments { "-j", "24", "--no-report", "vantor-en" };
    for (int k = 0; k < FOLDERS; ++k)
        arguments.push_back(folder_name(k));
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run_command_line(arguments, out, err);
    if (!err.str().empty() || out.str().find(", 0 failed\n") == std::string::npos)
        ::_exit(9);
    ::_exit(status);
}

TEST(DescriptorRoom, FoldersAtOnceWithinTheFilesTheProcessMayOpen)
{
    testing_support::TemporaryFolder folder;
    for (int k = 0; k < FOLDERS; ++k) {
        const auto there = fs::path(folder_name(k));
        fs::create_directory(there);
        std::ofstream(there / "Skeleton_Vantor_English_to_another_language.TXT", std::ios::binary) << "Open\r\n\r\n";
        std::ofstream(there / "Vantor_English_to_another_language.TXT", std::ios::binary) << "Open\r\nOuvrir\r\n";
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        update_with_few_descriptors();
    const int status = testing_support::ended_within(child, 60);

    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int k = 0; k < FOLDERS; ++k)
        EXPECT_TRUE(fs::exists(fs::path(folder_name(k)) / "New_Vantor_English_to_another_language.TXT")) << k;
}

}
