// A process stopped while it writes a whole file, by the user or the
// system: the earlier file stays whole. Stopped by a signal it can catch,
// it leaves no temporary file; killed outright, it may leave one, named
// after the file.

#include "files/file_replacement.h"

#include "testing/listed_pieces.h"
#include "testing/stalled_writes.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

using testing_support::ListedPieces;
using testing_support::TemporaryFolder;

// Runs a whole-file write in a child process, stops it with the signal
// once half its bytes are on disk, and gives how the child ended.
testing_support::StoppedChild write_stopped_by(int signal_number)
{
    const auto write = [] {
        const ListedPieces pieces({ std::string(1 << 20, 'n'), "end" });
        text::Text kept_as;
        files::replace_whole_file(files::Folder(), "out.TXT", pieces, files::EarlierFile::KeptIfDifferent, kept_as);
    };
    return testing_support::stopped_while_writing(write, 1, signal_number, 10);
}

TEST(InterruptedWrite, EarlierFileStaysWholeAndNoTemporaryFileIsLeft)
{
    for (const int signal_number : { SIGINT, SIGTERM, SIGHUP, SIGQUIT }) {
        SCOPED_TRACE(signal_number);
        TemporaryFolder folder;
        folder.write("out.TXT", "the translator's work\r\n");

        const auto [stalled, status] = write_stopped_by(signal_number);

        EXPECT_EQ(stalled, 1);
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

    const auto [stalled, status] = write_stopped_by(SIGKILL);

    EXPECT_EQ(stalled, 1);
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
