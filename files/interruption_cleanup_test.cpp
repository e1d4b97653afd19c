// The cleanup after an interruption, one slot per replacement in progress:
// a signal to a process with two runs' temporary files named at once, in
// two threads and two folders, removes both and ends the process by that
// signal; a slot given back no longer removes its file; the handlers go
// once the last slot is given back.

#include "files/interruption_cleanup.h"

#include "files/file_layer.h"
#include "testing/ended_child.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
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
