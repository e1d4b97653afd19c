// Many folders at once within the process's limits: with room for a few
// runs' descriptors only, a list updated with more jobs than that gives
// what one at a time gives, instead of runs failing for want of a
// descriptor; and no more replacements are in progress at once than the
// interruption cleanup has slots for, so that each one's temporary files
// go when the process is interrupted.

#include "cli/command_line.h"

#include "files/file_layer.h"
#include "files/interruption_cleanup.h"
#include "testing/ended_child.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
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
// each holding its descriptors and its slot meanwhile; the most made at
// once is kept.
class SlowCreation : public testing_support::PassThroughFileLayer {
public:
    explicit SlowCreation(std::chrono::milliseconds each)
        : m_each(each)
    {
    }

    text::Expected<files::FileHandle> create_new(
        const files::Folder& folder, const std::string& name, const std::string& permissions_of) override
    {
        const auto now = ++m_making;
        for (auto most = m_most.load(); now > most && !m_most.compare_exchange_weak(most, now);)
            ;
        std::this_thread::sleep_for(m_each);
        --m_making;
        return PassThroughFileLayer::create_new(folder, name, permissions_of);
    }

    std::size_t most_at_once() const { return m_most; }

private:
    std::chrono::milliseconds m_each;
    std::atomic<std::size_t> m_making { 0 };
    std::atomic<std::size_t> m_most { 0 };
};

std::string folder_name(int k)
{
    char name[16];
    std::snprintf(name, sizeof name, "f%d", k);
    return name;
}

void make_folders(int count)
{
    for (int k = 0; k < count; ++k) {
        const auto there = fs::path(folder_name(k));
        fs::create_directory(there);
        std::ofstream(there / "Skeleton_Vantor_English_to_another_language.TXT", std::ios::binary) << "Open\r\n\r\n";
        std::ofstream(there / "Vantor_English_to_another_language.TXT", std::ios::binary) << "Open\r\nOuvrir\r\n";
    }
}

int open_descriptors()
{
    int open_now = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++open_now;
    }
    return open_now;
}

struct Limits {
    const char* name;
    int folders;
    rlim_t descriptors_beyond_those_open; // 0: as many as the hard limit lets
    std::chrono::milliseconds each_creation; // long enough for the runs to overlap
};

void PrintTo(const Limits& limits, std::ostream* out)
{
    *out << limits.name;
}

// In the child: the descriptors limited, then the folders updated with a
// job for each. Exits 0 when every run wrote its file and no more were at
// once than the slots, 9 when a run failed, 10 when too many were at once.
[[noreturn]] void update_within(const Limits& limits)
{
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0)
        ::_exit(7);
    if (limits.descriptors_beyond_those_open != 0)
        limit.rlim_cur = static_cast<rlim_t>(open_descriptors()) + limits.descriptors_beyond_those_open;
    else
        limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? 65536 : limit.rlim_max;
    limit.rlim_max = std::max(limit.rlim_max, limit.rlim_cur);
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0)
        ::_exit(8);
    SlowCreation slow(limits.each_creation);
    const files::ScopedFileLayer in_use(slow);
    std::vector<std::string> arguments { "-j", std::to_string(limits.folders), "--no-report", "vantor-en" };
    for (int k = 0; k < limits.folders; ++k)
        arguments.push_back(folder_name(k));
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::run_command_line(arguments, out, err);
    if (status != 0 || !err.str().empty() || out.str().find(", 0 failed\n") == std::string::npos)
        ::_exit(9);
    ::_exit(slow.most_at_once() <= files::INTERRUPTION_SLOTS ? 0 : 10);
}

class JobsWithinLimits : public testing::TestWithParam<Limits> { };

TEST_P(JobsWithinLimits, GiveWhatOneAtATimeGives)
{
    testing_support::TemporaryFolder folder;
    make_folders(GetParam().folders);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        update_within(GetParam());
    const int status = testing_support::ended_within(child, 120);

    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (int k = 0; k < GetParam().folders; ++k)
        EXPECT_TRUE(fs::exists(fs::path(folder_name(k)) / "New_Vantor_English_to_another_language.TXT")) << k;
}

INSTANTIATE_TEST_SUITE_P(Limits, JobsWithinLimits,
    testing::Values(Limits { "few_descriptors", 24, 24, std::chrono::milliseconds(30) },
        Limits { "more_folders_than_cleanup_slots", static_cast<int>(files::INTERRUPTION_SLOTS) + 72, 0,
            std::chrono::milliseconds(300) }),
    [](const auto& info) { return std::string(info.param.name); });

}
