// An output name's links are followed: the file a link leads to is
// replaced in its own folder, with its .bak beside it; a link to a device
// or a pipe is written through; a name standing for one of the process's
// descriptors is written where that descriptor writes, with no temporary
// file and no .bak. POSIX only: Windows shows no such links here.

#include "files/file_replacement.h"

#include "testing/captured_errors.h"
#include "testing/ended_child.h"
#include "testing/listed_pieces.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::ListedPieces;
using testing_support::TemporaryFolder;
using Messages = std::vector<std::string>;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

text::FileResultFlag replace(const std::string& name, const std::string& bytes, text::Text& kept_as)
{
    return files::replace_whole_file(
        files::Folder(), name, ListedPieces({ bytes }), files::EarlierFile::KeptIfDifferent, kept_as);
}

TEST(FollowedLinks, TheFileALinkLeadsToIsReplacedInItsOwnFolder)
{
    const struct {
        const char* name;
        const char* link;    // what the link under out.TXT holds
        const char* earlier; // what the file it leads to holds, if any
        const char* replaced;
    } cases[] = {
        { "to_a_file_elsewhere", "other/file.TXT", "earlier work", "other/file.TXT" },
        { "by_a_path_from_the_root", nullptr, "earlier work", "other/file.TXT" },
        { "through_two_links", "other/link", "earlier work", "other/file.TXT" },
        { "dangling", "other/absent.TXT", nullptr, "other/absent.TXT" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        fs::create_directory("other");
        if (c.earlier)
            folder.write("other/file.TXT", c.earlier);
        // Relative to the folder of the link that holds it.
        fs::create_symlink("file.TXT", "other/link");
        fs::create_symlink(c.link ? fs::path(c.link) : fs::absolute("other/file.TXT"), "out.TXT");
        CapturedErrors errors;
        text::Text kept_as;

        EXPECT_EQ(replace("out.TXT", "new", kept_as), text::SUCCESS);

        EXPECT_EQ(errors.messages(), Messages {});
        EXPECT_TRUE(fs::is_symlink("out.TXT"));
        EXPECT_EQ(folder.read(c.replaced), "new");
        EXPECT_EQ(folder.read("out.TXT"), "new");
        if (c.earlier) {
            const auto backup = fs::path(c.replaced).parent_path() / "file.TXT.bak";
            EXPECT_EQ(fs::path(kept_as).filename(), "file.TXT.bak");
            EXPECT_EQ(folder.read(backup.string()), c.earlier);
        } else {
            EXPECT_EQ(kept_as, "");
        }
        // Nothing is left beside the link, nor a temporary file there.
        EXPECT_EQ(folder.names(), (Names { "other", "out.TXT" }));
    }
}

TEST(FollowedLinks, ALinkToADeviceOrAPipeIsWrittenThrough)
{
    TemporaryFolder folder;
    fs::create_symlink("/dev/null", "to_null");
    CapturedErrors errors;
    text::Text kept_as;
    EXPECT_EQ(replace("to_null", "new", kept_as), text::SUCCESS);
    EXPECT_TRUE(fs::is_symlink("to_null"));

    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    fs::create_symlink("pipe", "to_pipe");
    // The reading end open first, as a reader's would be; the few bytes
    // fit in the pipe's buffer, so the write does not wait for a read.
    const int reader = ::open("pipe", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(replace("to_pipe", "through the pipe", kept_as), text::SUCCESS);
    std::string received(64, ' ');
    const auto got = ::read(reader, received.data(), received.size());
    received.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    ::close(reader);
    EXPECT_EQ(received, "through the pipe");
    EXPECT_EQ(errors.messages(), Messages {});
    EXPECT_EQ(folder.names(), (Names { "pipe", "to_null", "to_pipe" }));
}

TEST(FollowedLinks, ALinkToAFolderIsRefused)
{
    TemporaryFolder folder;
    fs::create_directory("dir");
    fs::create_symlink("dir", "out.TXT");
    CapturedErrors errors;
    text::Text kept_as;
    EXPECT_EQ(replace("out.TXT", "new", kept_as), text::FAILURE);
    EXPECT_EQ(errors.messages(),
        Messages { "Impossible d'ouvrir le fichier out.TXT en \xC3\xA9" "criture. \xE2\x80\x94 it is a folder / c'est un dossier" });
    EXPECT_EQ(folder.names(), (Names { "dir", "out.TXT" }));
    EXPECT_TRUE(fs::is_empty("dir"));
}

// In a child whose standard output is what the case makes it: the bytes
// go where it writes, no file is made in the folder.
TEST(FollowedLinks, StandardOutputIsWrittenInPlace)
{
    for (const char* name : { "/dev/stdout", "/proc/self/fd/1", "/dev/fd/1" }) {
        for (const char* output : { "file", "file_appended", "pipe", "closed" }) {
            SCOPED_TRACE(std::string(name) + " " + output);
            TemporaryFolder folder;
            folder.write("earlier", "kept\n");
            int pipe_ends[2];
            ASSERT_EQ(::pipe(pipe_ends), 0);
            const pid_t child = ::fork();
            if (child == 0) {
                const std::string kind = output;
                if (kind == "file")
                    ::dup2(::open("captured", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
                else if (kind == "file_appended")
                    ::dup2(::open("earlier", O_WRONLY | O_APPEND), 1);
                else if (kind == "pipe")
                    ::dup2(pipe_ends[1], 1);
                else
                    ::close(1);
                ::close(pipe_ends[0]);
                ::close(pipe_ends[1]);
                CapturedErrors errors;
                text::Text kept_as;
                const auto flag = replace(name, "new bytes", kept_as);
                // With the system's reason after it.
                const auto& messages = errors.messages();
                const bool refused = messages.size() == 1
                    && messages[0].starts_with(
                        "Impossible d'ouvrir le fichier " + std::string(name) + " en \xC3\xA9" "criture. \xE2\x80\x94 ");
                ::_exit(flag == text::SUCCESS && errors.messages().empty() && kept_as.empty() ? 0 : refused ? 1 : 2);
            }
            ::close(pipe_ends[1]);
            std::string piped;
            char buffer[64];
            for (ssize_t got; (got = ::read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
                piped.append(buffer, static_cast<std::size_t>(got));
            ::close(pipe_ends[0]);
            const int status = testing_support::ended_within(child, 10);
            ASSERT_TRUE(WIFEXITED(status)) << status;
            const std::string kind = output;
            if (kind == "closed") {
                EXPECT_EQ(WEXITSTATUS(status), 1);
                EXPECT_EQ(folder.names(), Names { "earlier" });
                continue;
            }
            EXPECT_EQ(WEXITSTATUS(status), 0);
            if (kind == "file") {
                EXPECT_EQ(folder.read("captured"), "new bytes");
            } else if (kind == "file_appended") {
                EXPECT_EQ(folder.read("earlier"), "kept\nnew bytes");
            } else {
                EXPECT_EQ(piped, "new bytes");
            }
            EXPECT_EQ(folder.names(), kind == "file" ? (Names { "captured", "earlier" }) : Names { "earlier" });
        }
    }
}

}
