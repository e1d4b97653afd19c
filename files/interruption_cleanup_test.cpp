// The cleanup after an interruption, one slot per replacement in progress:
// a signal to a process with two runs' temporary files named at once, in
// two threads and two folders, removes both and ends the process by that
// signal; a slot given back no longer removes its file; the handlers go
// once the last slot is given back; a file that another thread makes while
// the cleanup runs, or after it began, is not left behind.

#include "files/interruption_cleanup.h"

#include "files/file_layer.h"
#include "testing/ended_child.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

files::Folder opened(const std::string& name)
{
    auto folder = files::file_layer().open_folder(files::Folder(), name);
    if (!folder)
        ::_exit(4);
    return *folder;
}

void make_file(const std::string& path)
{
    std::ofstream(path) << "temporary";
}

// In the child: one thread per folder names two files in its own slot
// and waits there, as a run writing would; a third slot, given back
// before, named a file that must stay. Tells the other end of the pipe once
// all is named.
[[noreturn]] void name_files_and_wait(int tell)
{
    for (const int each : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
        std::signal(each, SIG_DFL);
    const auto kept = opened("kept");
    {
        files::InterruptionCleanup given_back;
        given_back.remove_on_interruption(kept, "out.TXT");
    }
    make_file("kept/out.TXT");
    std::vector<std::thread> runs;
    int ready[2];
    if (::pipe(ready) != 0)
        ::_exit(5);
    for (const char* name : { "one", "two" })
        runs.emplace_back([name, &ready] {
            const auto folder = opened(name);
            files::InterruptionCleanup cleanup;
            if (!cleanup.holds_slot())
                ::_exit(6);
            cleanup.remove_on_interruption(folder, "out.TXT.tmp1", "out.TXT.bak.tmp2");
            make_file(std::string(name) + "/out.TXT.tmp1");
            make_file(std::string(name) + "/out.TXT.bak.tmp2");
            const char done = 'r';
            if (::write(ready[1], &done, 1) != 1)
                ::_exit(7);
            for (;;)
                ::pause();
        });
    char done = 0;
    for (int run = 0; run < 2; ++run)
        if (::read(ready[0], &done, 1) != 1)
            ::_exit(8);
    if (::write(tell, &done, 1) != 1)
        ::_exit(9);
    for (;;)
        ::pause();
}

TEST(InterruptionCleanup, RemovesTheFilesOfEveryRunInProgress)
{
    for (const int signal_number : { SIGINT, SIGTERM, SIGHUP, SIGQUIT }) {
        SCOPED_TRACE(signal_number);
        TemporaryFolder folder;
        for (const char* name : { "one", "two", "kept" })
            fs::create_directory(name);
        int pipe_ends[2];
        ASSERT_EQ(::pipe(pipe_ends), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe_ends[0]);
            name_files_and_wait(pipe_ends[1]);
        }
        ::close(pipe_ends[1]);
        char told = 0;
        const bool named = ::read(pipe_ends[0], &told, 1) == 1;
        ::close(pipe_ends[0]);
        ::kill(child, named ? signal_number : SIGKILL);
        const int status = testing_support::ended_within(child, 10);

        ASSERT_TRUE(named);
        // Ended by the signal itself, as it would have been without us.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_EQ(folder.names(), (std::vector<std::string> { "kept", "one", "two" }));
        for (const char* name : { "one", "two" })
            EXPECT_TRUE(fs::is_empty(name)) << name;
        EXPECT_TRUE(folder.exists("kept/out.TXT"));
    }
}

// When the signal comes to the other thread's making.
enum class MakingAt {
    WhileTheCleanupRuns, // already making its file, slowly
    AfterTheCleanupBegan, // starting to make it only once the cleanup has run
};

int go_pipe[2];

// What the signal did before the cleanup came: an end that takes its time,
// as a process with many threads may, letting the other thread go on
// meanwhile, so that a file it makes then is seen.
extern "C" void slow_end(int)
{
    const char go = 'g';
    if (::write(go_pipe[1], &go, 1) != 1)
        ::_exit(10);
    const timespec while_others_go_on { 0, 300000000 };
    ::nanosleep(&while_others_go_on, nullptr);
    ::_exit(0);
}

[[noreturn]] void make_a_file_as_the_signal_comes(MakingAt at)
{
    struct sigaction slow {};
    slow.sa_handler = slow_end;
    sigemptyset(&slow.sa_mask);
    if (::pipe(go_pipe) != 0 || ::sigaction(SIGTERM, &slow, nullptr) != 0)
        ::_exit(4);
    int ready[2];
    if (::pipe(ready) != 0)
        ::_exit(5);
    std::thread run([at, &ready] {
        const auto folder = opened("one");
        files::InterruptionCleanup cleanup;
        const char done = 'r';
        if (at == MakingAt::AfterTheCleanupBegan) {
            char go = 0;
            if (::write(ready[1], &done, 1) != 1 || ::read(go_pipe[0], &go, 1) != 1)
                ::_exit(6);
        }
        cleanup.remove_on_interruption(folder, "out.TXT.tmp1");
        {
            const files::InterruptionCleanup::Making making(cleanup);
            if (at == MakingAt::WhileTheCleanupRuns) {
                if (::write(ready[1], &done, 1) != 1)
                    ::_exit(7);
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            make_file("one/out.TXT.tmp1");
        }
        for (;;)
            ::pause();
    });
    char done = 0;
    if (::read(ready[0], &done, 1) != 1)
        ::_exit(8);
    ::raise(SIGTERM);
    for (;;)
        ::pause();
}

TEST(InterruptionCleanup, LeavesNoFileThatAnotherThreadMakesMeanwhile)
{
    for (const auto at : { MakingAt::WhileTheCleanupRuns, MakingAt::AfterTheCleanupBegan }) {
        SCOPED_TRACE(static_cast<int>(at));
        TemporaryFolder folder;
        fs::create_directory("one");
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            make_a_file_as_the_signal_comes(at);
        const int status = testing_support::ended_within(child, 10);

        // Ended by the signal's own action, after the cleanup.
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_TRUE(fs::is_empty("one"));
    }
}

TEST(InterruptionCleanup, HandlersAreGivenBackWithTheLastSlot)
{
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &before), 0);
    if (before.sa_handler == SIG_IGN)
        GTEST_SKIP() << "SIGTERM is ignored here, and stays so";
    const auto handler_now = [] {
        struct sigaction now {};
        ::sigaction(SIGTERM, nullptr, &now);
        return now.sa_handler;
    };
    {
        files::InterruptionCleanup first;
        EXPECT_NE(handler_now(), before.sa_handler);
        {
            files::InterruptionCleanup second;
            EXPECT_TRUE(first.holds_slot() && second.holds_slot());
        }
        // Another run is still in progress.
        EXPECT_NE(handler_now(), before.sa_handler);
    }
    EXPECT_EQ(handler_now(), before.sa_handler);
}

}
