// The real program run in processes of its own: many at once over one
// folder, and its standard output a pipe that closes, a closed descriptor,
// or the new file itself. POSIX only.

#include "testing/ended_child.h"
#include "testing/room_for_threads.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::TemporaryFolder;
namespace fs = std::filesystem;

std::string skeleton_of(int pairs)
{
    std::string text;
    for (int k = 0; k < pairs; ++k)
        text += "wording number " + std::to_string(k) + "\r\n\r\n";
    return text;
}

std::string old_of(int pairs)
{
    std::string text;
    for (int k = 0; k < pairs; k += 2)
        text += "wording number " + std::to_string(k) + "\r\ntranslated\r\n";
    return text;
}

// Starts the program with the arguments, its standard output and error as
// prepare leaves them; the child's id.
pid_t start(const std::vector<std::string>& arguments, const std::function<void()>& prepare)
{
    const pid_t child = ::fork();
    if (child == 0) {
        prepare();
        std::vector<char*> argv { const_cast<char*>(QV_CLI_PROGRAM) };
        for (const auto& argument : arguments)
            argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        ::execv(QV_CLI_PROGRAM, argv.data());
        ::_exit(127);
    }
    return child;
}

void to_file(int descriptor, const std::string& name)
{
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(fd, descriptor);
    ::close(fd);
}

const std::vector<std::string> THREE_FILES { "--skeleton", "s", "--old", "o", "--output", "New.TXT" };

// Clicks of one button in many windows, or scripts started together:
// the translator's work is kept once, and never pushed out of the .bak.
TEST(ProgramProcesses, ManyAtOnceNeverLoseTheEarlierFile)
{
    for (const int count : { 2, 8, 20 }) {
        SCOPED_TRACE(std::to_string(count) + " at once");
        TemporaryFolder folder;
        folder.write("s", skeleton_of(40000));
        folder.write("o", old_of(40000));
        folder.write("New.TXT", "the translator's own work\r\n");
        std::vector<pid_t> children;
        for (int k = 0; k < count; ++k)
            children.push_back(start(THREE_FILES, [k] {
                to_file(1, "out" + std::to_string(k));
                to_file(2, "err" + std::to_string(k));
            }));
        std::vector<int> statuses;
        for (const pid_t child : children)
            statuses.push_back(testing_support::ended_within(child, 120));
        int kept = 0;
        for (int k = 0; k < count; ++k) {
            EXPECT_TRUE(WIFEXITED(statuses[k]) && WEXITSTATUS(statuses[k]) == 0) << statuses[k];
            EXPECT_EQ(folder.read("err" + std::to_string(k)), "");
            kept += folder.read("out" + std::to_string(k)).find("kept the earlier New.TXT as New.TXT.bak")
                != std::string::npos;
        }
        EXPECT_EQ(kept, 1);
        EXPECT_EQ(folder.read("New.TXT.bak"), "the translator's own work\r\n");
        for (const auto& entry : fs::directory_iterator(folder.path()))
            EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
}

// A reader that went away: one message, status 1, no signal.
TEST(ProgramProcesses, AClosedPipeOnStandardOutputIsStatusOne)
{
    TemporaryFolder folder;
    folder.write("s", skeleton_of(4));
    folder.write("o", old_of(4));
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const pid_t child = start(THREE_FILES, [&] {
        ::dup2(ends[1], 1);
        ::close(ends[0]);
        ::close(ends[1]);
        to_file(2, "err");
    });
    ::close(ends[0]);
    ::close(ends[1]);
    const int status = testing_support::ended_within(child, 30);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(folder.read("err"), "quorila-vantor-update: cannot write to standard output: Broken pipe\n");
}

// The new file written to standard output: the figures go to standard
// error, so that they never mix into it; no file is made in the folder.
TEST(ProgramProcesses, OutputToStandardOutputSendsTheFiguresToStandardError)
{
    const std::string new_file = "wording number 0\r\ntranslated\r\nwording number 1\r\n\r\n";
    for (const std::string output : { "/dev/stdout", "/proc/self/fd/1" }) {
        SCOPED_TRACE(output);
        TemporaryFolder folder;
        folder.write("s", skeleton_of(2));
        folder.write("o", old_of(2));
        const pid_t child = start({ "--skeleton", "s", "--old", "o", "--output", output }, [] {
            to_file(1, "captured");
            to_file(2, "err");
        });
        const int status = testing_support::ended_within(child, 30);
        ASSERT_TRUE(WIFEXITED(status)) << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(folder.read("captured"), new_file);
        EXPECT_EQ(folder.read("err"), "2 pairs written, 1 translations carried over, 1 to translate\nwrote " + output + "\n");
        EXPECT_EQ(folder.names(), (std::vector<std::string> { "captured", "err", "o", "s" }));
    }
}

// A process held to little address space (ulimit -v), as some shared
// machines set it: the run still writes its new file and its report.
TEST(ProgramProcesses, HeldToLittleAddressSpaceStillWritesItsFiles)
{
#ifdef QV_SANITIZED
    GTEST_SKIP() << "a limit on the address space would take the sanitizers' own";
#endif
    for (const rlim_t megabytes : { 48, 96 }) {
        SCOPED_TRACE(std::to_string(megabytes) + " MB");
        TemporaryFolder folder;
        folder.write("s", skeleton_of(2000));
        folder.write("o", old_of(2000));
        std::vector<std::string> arguments { "--report", "r.txt" };
        arguments.insert(arguments.end(), THREE_FILES.begin(), THREE_FILES.end());
        const pid_t child = start(arguments, [&] {
            to_file(1, "out");
            to_file(2, "err");
            const rlimit limit { megabytes << 20, megabytes << 20 };
            ::setrlimit(RLIMIT_AS, &limit);
        });
        const int status = testing_support::ended_within(child, 60);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << folder.read("err");
        EXPECT_TRUE(folder.exists("New.TXT"));
        EXPECT_TRUE(folder.exists("r.txt"));
    }
}

}
