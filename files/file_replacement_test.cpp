// A whole file replaced without ever leaving a cut one: what stands under
// the name is either what was there before or the whole new text.

#include "files/file_replacement.h"

#include "files/pieces_writing.h"
#include "files/same_content.h"
#include "files/whole_file.h"
#include "reference/whole_file_as_written.h"
#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/listed_pieces.h"
#include "testing/pass_through_file_layer.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using testing_support::CapturedErrors;
using testing_support::ListedPieces;
using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;
using files::EarlierFile;
using files::GATHERING_BUFFER_SIZE;
using Messages = std::vector<std::string>;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

using testing_support::A_FOLDER;
using testing_support::DENIED;
using testing_support::NOT_FOUND;

const std::string cannot_open = "Impossible d'ouvrir le fichier out.TXT en écriture.";
const std::string short_write = testing_support::SHORT_WRITE_FULL;

text::FileResultFlag replace(const std::string& name, const text::Pieces& pieces, EarlierFile earlier)
{
    text::Text kept_as;
    return files::replace_whole_file(files::Folder(), name, pieces, earlier, kept_as);
}

// Pieces of the sizes given, each of its own byte, so that any piece out
// of place or cut shows.
ListedPieces pieces_of(const std::vector<std::size_t>& sizes)
{
    std::vector<std::string> pieces;
    for (std::size_t k = 0; k < sizes.size(); ++k)
        pieces.emplace_back(sizes[k], static_cast<char>('a' + k % 26));
    return ListedPieces(pieces);
}

constexpr std::size_t B = GATHERING_BUFFER_SIZE;

// Around the size of the buffer in which pieces are gathered: a piece that
// goes out by itself must go after what was gathered before it.
const std::vector<std::vector<std::size_t>> AROUND_THE_BUFFER {
    { B + 1 },
    { 1, B },
    { B - 1, 2 },
    { B, 0, B },
    { 10, B + 5, 10, B, 3 },
    { 3, 3, 3, 2 * B + 7, 3, 3 },
    { B / 2, B / 2, B / 2, 1 },
};

TEST(PiecesAroundTheGatheringBuffer, AreWrittenInOrderThroughTheReplaceableLayer)
{
    for (const auto& sizes : AROUND_THE_BUFFER) {
        const auto pieces = pieces_of(sizes);
        TemporaryFolder folder;
        folder.write("out.TXT", "earlier");
        // Every byte through the layer the tests replace.
        ScriptedFileLayer layer;
        std::size_t writes = 0;
        layer.on_call = [&](ScriptedFileLayer::Operation operation, const std::string&) {
            writes += operation == ScriptedFileLayer::Operation::Write;
        };
        CapturedErrors errors;
        EXPECT_EQ(reference::write_pieces_as_file(files::Folder(), "out.TXT", pieces), text::SUCCESS);
        EXPECT_TRUE(errors.messages().empty());
        // Compared as a whole: a failure would print both texts.
        EXPECT_TRUE(folder.read("out.TXT") == pieces.joined()) << sizes.size() << " pieces";
        EXPECT_GT(writes, 0u);
        EXPECT_EQ(folder.names(), Names { "out.TXT" });
    }
}

TEST(PiecesAroundTheGatheringBuffer, AnyShortWriteLeavesTheEarlierFile)
{
    for (const auto& sizes : AROUND_THE_BUFFER)
        // Each write of the layer puts no byte, one byte, or all but one
        // byte on disk.
        for (const auto& [kept, from_end] :
            { std::pair<std::int64_t, bool> { 0, false }, { 1, false }, { 1, true } }) {
            const auto pieces = pieces_of(sizes);
            TemporaryFolder folder;
            folder.write("out.TXT", "earlier");
            ScriptedFileLayer layer;
            layer.add({ "out.TXT", ScriptedFileLayer::Operation::Write, kept, from_end });
            CapturedErrors errors;
            EXPECT_EQ(reference::write_pieces_as_file(files::Folder(), "out.TXT", pieces), text::FAILURE);
            EXPECT_EQ(errors.messages(), Messages { short_write });
            EXPECT_EQ(folder.read("out.TXT"), "earlier");
            EXPECT_EQ(folder.names(), Names { "out.TXT" });
            EXPECT_EQ(layer.open_handles(), 0u);
        }
}

// A layer that does not tell sizes, so that the comparison has to find a
// difference in length by reading.
class NoSizeLayer final : public testing_support::PassThroughFileLayer {
public:
    std::optional<std::int64_t> size_hint(files::FileHandle) override { return std::nullopt; }
};

TEST(EarlierFileComparison, FindsEveryDifferenceBlockByBlock)
{
    // Longer than a few blocks of the comparison, in uneven pieces.
    std::vector<std::string> parts;
    std::string text;
    for (int k = 0; text.size() < 300000; ++k) {
        parts.push_back(std::string(static_cast<std::size_t>(k * 37 % 5000), static_cast<char>('A' + k % 26))
            + std::to_string(k));
        text += parts.back();
    }
    const ListedPieces pieces(parts);
    auto changed_at = [&](std::size_t at) {
        auto changed = text;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        return changed;
    };
    const struct {
        const char* name;
        std::string on_disk;
        bool same;
    } cases[] = {
        { "identical", text, true },
        { "first byte", changed_at(0), false },
        { "last byte of a block", changed_at(65535), false },
        { "first byte of a block", changed_at(65536), false },
        { "last byte of a written block", changed_at(GATHERING_BUFFER_SIZE - 1), false },
        { "first byte of a written block", changed_at(GATHERING_BUFFER_SIZE), false },
        { "last byte", changed_at(text.size() - 1), false },
        { "one byte shorter", text.substr(0, text.size() - 1), false },
        { "one byte longer", text + "x", false },
        { "a block shorter", text.substr(0, text.size() - 65536), false },
        { "empty", "", false },
    };
    for (const bool sizes_told : { true, false }) {
        NoSizeLayer no_size;
        auto& layer = sizes_told ? files::system_file_layer() : static_cast<files::FileLayer&>(no_size);
        for (const auto& c : cases) {
            TemporaryFolder folder;
            folder.write("earlier.TXT", c.on_disk);
            EXPECT_EQ(files::holds_exactly(layer, files::Folder(), "earlier.TXT", pieces), c.same)
                << c.name << (sizes_told ? "" : ", size not told");
            // A replacement compares the earlier file with the blocks as it
            // writes them: it keeps the earlier file exactly when that
            // differs.
            files::ScopedFileLayer scoped(layer);
            EXPECT_EQ(replace("earlier.TXT", pieces, EarlierFile::KeptIfDifferent), text::SUCCESS);
            EXPECT_EQ(folder.read("earlier.TXT"), text) << c.name;
            EXPECT_EQ(folder.exists("earlier.TXT.bak"), !c.same) << c.name << (sizes_told ? "" : ", size not told");
            if (!c.same) {
                EXPECT_EQ(folder.read("earlier.TXT.bak"), c.on_disk) << c.name;
            }
        }
        TemporaryFolder folder;
        folder.write("empty.TXT", "");
        EXPECT_TRUE(files::holds_exactly(layer, files::Folder(), "empty.TXT", ListedPieces({})));
        EXPECT_TRUE(files::holds_exactly(layer, files::Folder(), "empty.TXT", ListedPieces({ "", "" })));
        EXPECT_FALSE(files::holds_exactly(layer, files::Folder(), "absent.TXT", ListedPieces({})));
    }
}

#ifdef _WIN32
// Whatever cannot be replaced is written where it stands, or refused.
TEST(ReplacementTargets, DevicesAreWrittenDirectlyFoldersRefused)
{
    TemporaryFolder folder;
    fs::create_directory("dir.TXT");
    const ListedPieces pieces({ "some ", "text" });
    CapturedErrors errors;
    for (const auto earlier : { EarlierFile::Replaced, EarlierFile::KeptIfDifferent }) {
        EXPECT_EQ(replace("NUL", pieces, earlier), text::SUCCESS);
        EXPECT_EQ(replace("dir.TXT", pieces, earlier), text::FAILURE);
        EXPECT_EQ(replace("no-such-folder\\out.TXT", pieces, earlier), text::FAILURE);
    }
    const Messages each_time { "Impossible d'ouvrir le fichier dir.TXT en écriture." + A_FOLDER,
        "Impossible d'ouvrir le fichier no-such-folder\\out.TXT en écriture." + NOT_FOUND };
    Messages twice = each_time;
    twice.insert(twice.end(), each_time.begin(), each_time.end());
    EXPECT_EQ(errors.messages(), twice);
    EXPECT_TRUE(fs::is_empty("dir.TXT"));
    EXPECT_EQ(folder.names(), Names { "dir.TXT" });
}
#else
// Whatever cannot be replaced is written where it stands, or refused.
TEST(ReplacementTargets, DevicesAndPipesAreWrittenDirectlyFoldersRefused)
{
    TemporaryFolder folder;
    fs::create_directory("dir.TXT");
    ASSERT_EQ(::mkfifo("pipe.TXT", 0600), 0);
    const int reader = ::open("pipe.TXT", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const ListedPieces pieces({ "some ", "text" });
    CapturedErrors errors;
    for (const auto earlier : { EarlierFile::Replaced, EarlierFile::KeptIfDifferent }) {
        EXPECT_EQ(replace("/dev/null", pieces, earlier), text::SUCCESS);
        EXPECT_EQ(replace("/dev/full", pieces, earlier), text::FAILURE);
        EXPECT_EQ(replace("pipe.TXT", pieces, earlier), text::SUCCESS);
        char received[32] = {};
        EXPECT_EQ(::read(reader, received, sizeof received), 9);
        EXPECT_EQ(std::string(received), "some text");
        EXPECT_EQ(replace("dir.TXT", pieces, earlier), text::FAILURE);
        EXPECT_EQ(replace("no-such-folder/out.TXT", pieces, earlier), text::FAILURE);
    }
    ::close(reader);
    const Messages each_time { short_write, "Impossible d'ouvrir le fichier dir.TXT en écriture." + A_FOLDER,
        "Impossible d'ouvrir le fichier no-such-folder/out.TXT en écriture." + NOT_FOUND };
    Messages twice = each_time;
    twice.insert(twice.end(), each_time.begin(), each_time.end());
    EXPECT_EQ(errors.messages(), twice);
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    EXPECT_TRUE(fs::is_fifo("pipe.TXT"));
    EXPECT_TRUE(fs::is_empty("dir.TXT"));
    EXPECT_EQ(folder.names(), (Names { "dir.TXT", "pipe.TXT" }));
}

TEST(ReplacementTargets, NewFileTakesTheEarlierFilesPermissionBits)
{
    for (const mode_t bits : { 0600, 0640, 0755 })
        for (const auto earlier : { EarlierFile::Replaced, EarlierFile::KeptIfDifferent }) {
            TemporaryFolder folder;
            folder.write("out.TXT", "earlier");
            ASSERT_EQ(::chmod("out.TXT", bits), 0);
            CapturedErrors errors;
            EXPECT_EQ(replace("out.TXT", ListedPieces({ "new" }), earlier), text::SUCCESS);
            EXPECT_EQ(folder.read("out.TXT"), "new");
            struct stat status;
            ASSERT_EQ(::stat("out.TXT", &status), 0);
            EXPECT_EQ(status.st_mode & 07777, bits);
        }
}
#endif

// A file the user may not write is refused as when it was opened to be
// written in place, though its folder would let it be replaced.
TEST(ReplacementTargets, EarlierFileThatMayNotBeWrittenIsRefused)
{
    for (const auto earlier : { EarlierFile::Replaced, EarlierFile::KeptIfDifferent }) {
        TemporaryFolder folder;
        folder.write("out.TXT", "earlier");
        ScriptedFileLayer layer;
        layer.add({ "out.TXT", ScriptedFileLayer::Operation::OpenExisting, 0, false, text::posix_error(EACCES) });
        CapturedErrors errors;
        EXPECT_EQ(replace("out.TXT", ListedPieces({ "new" }), earlier), text::FAILURE);
        EXPECT_EQ(errors.messages(), Messages { cannot_open + DENIED });
        EXPECT_EQ(folder.read("out.TXT"), "earlier");
        EXPECT_EQ(folder.names(), Names { "out.TXT" });
    }
}

// On Windows a read-only file is refused to everyone.
TEST(ReplacementTargets, ReadOnlyEarlierFileIsRefused)
{
#ifndef _WIN32
    if (::geteuid() == 0)
        GTEST_SKIP() << "permission bits do not stop the superuser";
#endif
    TemporaryFolder folder;
    folder.write("out.TXT", "earlier");
    const auto writable = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    fs::permissions("out.TXT", writable, fs::perm_options::remove);
    CapturedErrors errors;
    EXPECT_EQ(reference::ECRITURE_FICHIER("out.TXT", "new"), text::FAILURE);
    EXPECT_EQ(errors.messages(), Messages { cannot_open + DENIED });
    EXPECT_EQ(folder.read("out.TXT"), "earlier");
    EXPECT_EQ(folder.names(), Names { "out.TXT" });
    // Windows removes no read-only file, nor the folder holding one.
    fs::permissions("out.TXT", fs::perms::owner_write, fs::perm_options::add);
}

// A layer whose second write throws, as a failure deep inside would.
class ThrowingLayer final : public testing_support::PassThroughFileLayer {
public:
    ThrowingLayer()
        : m_installed(*this)
    {
    }
    text::Status write(files::FileHandle handle, const char* bytes, std::int64_t count) override
    {
        if (++m_writes > 1)
            throw std::runtime_error("disk gone");
        return real().write(handle, bytes, count);
    }

private:
    int m_writes = 0;
    files::ScopedFileLayer m_installed;
};

using Dispositions = std::vector<void (*)(int)>;

// Windows has no signals of these kinds to give back.
Dispositions interruption_handlers()
{
    Dispositions handlers;
#ifndef _WIN32
    for (const int signal_number : { SIGINT, SIGTERM, SIGHUP, SIGQUIT }) {
        struct sigaction current;
        ::sigaction(signal_number, nullptr, &current);
        handlers.push_back(current.sa_handler);
    }
#endif
    return handlers;
}

TEST(ReplacementCleanUp, AnExceptionWhileWritingLeavesNoTemporaryFile)
{
    const auto before = interruption_handlers();
    TemporaryFolder folder;
    folder.write("out.TXT", "earlier");
    {
        ThrowingLayer layer;
        const auto pieces = pieces_of({ B, B });
        EXPECT_THROW(replace("out.TXT", pieces, EarlierFile::KeptIfDifferent), std::runtime_error);
    }
    EXPECT_EQ(folder.read("out.TXT"), "earlier");
    EXPECT_EQ(folder.names(), Names { "out.TXT" });
    // The signals are given back too.
    EXPECT_EQ(interruption_handlers(), before);
}

}
