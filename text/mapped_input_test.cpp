#include "testing/captured_errors.h"
#include "testing/ended_child.h"
#include "testing/temporary_folder.h"
#include "text/file_layer.h"
#include "text/whole_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;
using Messages = std::vector<std::string>;

const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));

// Bytes that tell every place from its neighbours and hold no NUL.
std::string numbered_bytes(std::size_t size)
{
    std::string bytes(size, ' ');
    for (std::size_t k = 0; k < size; ++k)
        bytes[k] = static_cast<char>('A' + k % 26);
    return bytes;
}

// The read into an input text against the read into a text, on the files
// where the system maps (regular files of a byte or more) and where it does
// not: the same flag, refusal, messages and bytes.
TEST(MappedInput, ReadsAsTheTextReadDoes)
{
    TemporaryFolder folder;
    const std::vector<std::pair<std::string, std::string>> files {
        { "empty.TXT", "" },
        { "one.TXT", "x" },
        { "pages.TXT", numbered_bytes(3 * page + 17) },
        { "nul_first.TXT", std::string(1, '\0') + "abc" },
        { "nul_last.TXT", numbered_bytes(2 * page) + std::string(1, '\0') },
        { "limit.TXT", std::string(static_cast<std::size_t>(text::TAILLE_MAX_LECTURE), 'a') },
        { "over.TXT", std::string(static_cast<std::size_t>(text::TAILLE_MAX_LECTURE) + 1, 'a') },
    };
    for (const auto& [name, bytes] : files)
        folder.write(name, bytes);
    std::filesystem::create_directory("folder.TXT");
    for (const std::string name : { "empty.TXT", "one.TXT", "pages.TXT", "nul_first.TXT", "nul_last.TXT",
             "limit.TXT", "over.TXT", "folder.TXT", "absent.TXT" }) {
        text::Text read = "before";
        CapturedErrors read_errors;
        const auto read_result = text::read_whole_file_telling_why(name, name, read);
        const auto read_messages = read_errors.messages();

        text::InputText input(text::Text("before"));
        CapturedErrors input_errors;
        const auto input_result = text::read_input_text(name, name, input);
        EXPECT_EQ(input_result.flag, read_result.flag) << name;
        EXPECT_EQ(input_result.content_refused, read_result.content_refused) << name;
        EXPECT_EQ(input_errors.messages(), read_messages) << name;
        EXPECT_EQ(input.view(), read) << name;
        EXPECT_TRUE(input.intact()) << name;
    }
}

// Another program shrinks the file while the run views it: the pages past
// the new end read as zeros instead of ending the process, and the text
// says it is no longer the file as read. The page still in the file keeps
// its bytes.
TEST(MappedInput, FileShrunkUnderTheTextGivesZerosNotACrash)
{
    TemporaryFolder folder;
    const auto bytes = numbered_bytes(4 * page + 100);
    folder.write("shrinking.TXT", bytes);
    folder.write("kept.TXT", bytes);
    text::InputText shrinking;
    text::InputText kept;
    ASSERT_EQ(text::read_input_text("shrinking.TXT", "shrinking.TXT", shrinking).flag, text::SUCCESS);
    ASSERT_EQ(text::read_input_text("kept.TXT", "kept.TXT", kept).flag, text::SUCCESS);
    ASSERT_TRUE(shrinking.intact());

    std::filesystem::resize_file("shrinking.TXT", page / 2);
    std::string seen(shrinking.view());
    EXPECT_EQ(seen.substr(0, page / 2), bytes.substr(0, page / 2));
    EXPECT_EQ(seen.substr(page), std::string(seen.size() - page, '\0'));
    EXPECT_FALSE(shrinking.intact());
    EXPECT_TRUE(kept.intact());
    EXPECT_EQ(kept.view(), bytes);

    // The texts give their mappings back; a new one starts intact.
    shrinking = text::InputText();
    kept = text::InputText();
    folder.write("again.TXT", bytes);
    text::InputText again;
    ASSERT_EQ(text::read_input_text("again.TXT", "again.TXT", again).flag, text::SUCCESS);
    EXPECT_TRUE(again.intact());
    EXPECT_EQ(again.view(), bytes);
}

// The guard takes only the faults of the mappings it guards: any other
// SIGBUS, from a mapping of its own or sent, still ends the process as it
// did before the guard.
TEST(MappedInput, OtherBusErrorsStillEndTheProcess)
{
    TemporaryFolder folder;
    folder.write("guarded.TXT", numbered_bytes(2 * page));
    folder.write("unguarded.TXT", numbered_bytes(2 * page));
    text::InputText guarded;
    ASSERT_EQ(text::read_input_text("guarded.TXT", "guarded.TXT", guarded).flag, text::SUCCESS);

    for (const bool sent : { false, true }) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (sent)
                ::raise(SIGBUS);
            const int fd = ::open("unguarded.TXT", O_RDONLY);
            auto* mapped = static_cast<volatile const char*>(::mmap(nullptr, 2 * page, PROT_READ, MAP_PRIVATE, fd, 0));
            std::filesystem::resize_file("unguarded.TXT", 0);
            const char byte = mapped[page];
            ::_exit(byte == 0 ? 3 : 4);
        }
        // Ended by the signal, or, where a sanitizer's handler came before
        // the guard's, by that handler's report: never by reading on.
        const int status = testing_support::ended_within(child, 10);
        ASSERT_NE(status, -1) << "sent " << sent;
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), SIGBUS) << "sent " << sent;
        } else {
            ASSERT_TRUE(WIFEXITED(status)) << "sent " << sent;
            EXPECT_NE(WEXITSTATUS(status), 3) << "sent " << sent;
            EXPECT_NE(WEXITSTATUS(status), 4) << "sent " << sent;
            EXPECT_NE(WEXITSTATUS(status), 0) << "sent " << sent;
        }
    }
    EXPECT_TRUE(guarded.intact());
}

}
