// A process stopped while it writes a whole file, by the user or the
// system: the earlier file stays whole. Stopped by a signal it can catch,
// it leaves no temporary file; killed outright, it may leave one, named
// after the file.

#include "files/file_replacement.h"

#include "files/file_layer.h"
#include "testing/ended_child.h"
#include "testing/listed_pieces.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::ListedPieces;
using testing_support::TemporaryFolder;

// Writes half of the first bytes it is given, tells the other end of the
// pipe, and waits there for the end.
class StallingLayer final : public testing_support::PassThroughFileLayer {
public:
    explicit StallingLayer(int tell)
        : m_tell(tell)
        , m_installed(*this)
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
    files::ScopedFileLayer m_installed;
};

// Runs a whole-file write in a child process, stops it with the signal
// once half its bytes are on disk, and gives how the child ended.
int status_of_write_stopped_by(int signal_number)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // As started from a terminal, whatever the test runner ignores.
        for (const int each : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
            std::signal(each, SIG_DFL);
        StallingLayer layer(pipe_ends[1]);
        const ListedPieces pieces({ std::string(1 << 20, 'n'), "end" });
        text::Text kept_as;
        files::replace_whole_file(files::Folder(), "out.TXT", pieces, files::EarlierFile::KeptIfDifferent, kept_as);
        ::_exit(2);
    }
    ::close(pipe_ends[1]);
    char told = 0;
    const bool writing = ::read(pipe_ends[0], &told, 1) == 1;
    ::close(pipe_ends[0]);
    ::kill(child, writing ? signal_number : SIGKILL);
    return writing ? testing_support::ended_within(child, 10) : -1;
}

TEST(InterruptedWrite, EarlierFileStaysWholeAndNoTemporaryFileIsLeft)
{
    for (const int signal_number : { SIGINT, SIGTERM, SIGHUP, SIGQUIT }) {
        SCOPED_TRACE(signal_number);
        TemporaryFolder folder;
        folder.write("out.TXT", "the translator's work\r\n");

        const int status = status_of_write_stopped_by(signal_number);

        // Ended by the signal itself, as it would have been without the
        // removal of the temporary file.
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), signal_number);
        EXPECT_EQ(folder.read("out.TXT"), "the translator's work\r\n");
        EXPECT_EQ(folder.names(), std::vector<std::string> { "out.TXT" });
    }
}

TEST(InterruptedWrite, KilledOutrightTheEarlierFileStaysWholeBesideANamedTemporaryFile)
{
    TemporaryFolder folder;
    folder.write("out.TXT", "the translator's work\r\n");

    const int status = status_of_write_stopped_by(SIGKILL);

    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(folder.read("out.TXT"), "the translator's work\r\n");
    const auto names = folder.names();
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0], "out.TXT");
    // In plain sight, named after the file, a few random characters after.
    const auto& left = names[1];
    EXPECT_TRUE(left.starts_with("out.TXT.tmp")) << left;
    EXPECT_GE(left.size(), std::string("out.TXT.tmp").size() + 4) << left;
    EXPECT_EQ(folder.read(left), std::string(1 << 19, 'n'));
}

}
