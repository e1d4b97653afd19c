/*
 * Checks whole-file reads and writes by three results together: the flag, the text or the bytes on
 * disk, and the exact list of error messages. Plain tests use real files in a temporary folder,
 * with the errors captured from before the call. Where the system cannot be made to fail on
 * demand, a file layer put between the code and the system lies about a size or fails a chosen
 * operation. The two fault tables at the end of the read and write parts feed one test body each.
 * Texts start as "old" where a test must tell an untouched text from an emptied one.
 */
#include "files/whole_file.h"

#include "reference/whole_file_as_written.h"
#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/listed_pieces.h"
#include "testing/pass_through_file_layer.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "text/failure_reason.h"
#include "text/utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

using testing_support::A_FOLDER;
using testing_support::DENIED;
using testing_support::FAILING_DISK;
using testing_support::FULL;
using testing_support::IN_USE;
using testing_support::NOT_FOUND;
using testing_support::READ_ONLY_DISK;
using testing_support::SHORT_WRITE_FULL;
using testing_support::CapturedErrors;
using testing_support::ListedPieces;
using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;
using Operation = ScriptedFileLayer::Operation;
using Messages = std::vector<std::string>;
using reference::ECRITURE_FICHIER;
using reference::LECTURE_FICHIER;
using files::TAILLE_MAX_LECTURE;

// Zero is left out because a NUL byte refuses the file. The other 255 values include CR, LF and
// 0x1A, which a read in text mode on Windows would translate or take for the end.
TEST(WholeFileRead, DeliversEveryByte)
{
    TemporaryFolder folder;
    std::string bytes;
    for (int value = 1; value < 256; ++value)
        bytes += static_cast<char>(value);
    folder.write("f.TXT", bytes);
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("f.TXT", text), 0);
    EXPECT_EQ(text, bytes);
    EXPECT_TRUE(errors.messages().empty());
}

// An empty file is a success, so "old" must be replaced by nothing; keeping it would make the file
// look unread.
TEST(WholeFileRead, ZeroByteFileGivesTheEmptyText)
{
    TemporaryFolder folder;
    folder.write("empty.TXT", "");
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("empty.TXT", text), 0);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(errors.messages().empty());
}

// After a failed open the caller's text must still hold "old", so a caller can go on with what it
// had.
TEST(WholeFileRead, MissingFileIsReportedAndTextKept)
{
    TemporaryFolder folder;
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("absent.TXT", text), 1);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(errors.messages(), Messages { "Impossible d'ouvrir le fichier absent.TXT en lecture." + NOT_FOUND });
}

// As on the system the files come from, where a folder cannot be opened.
TEST(WholeFileRead, FolderCannotBeOpened)
{
    TemporaryFolder folder;
    std::filesystem::create_directory("dir.TXT");
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("dir.TXT", text), 1);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(errors.messages(), Messages { "Impossible d'ouvrir le fichier dir.TXT en lecture." + A_FOLDER });
}

#ifndef _WIN32
// Opening a named pipe waits for the other end; a run must never wait on
// a file that nothing will ever write or read.
TEST(WholeFileRead, NamedPipeWithoutWriterReadsAsEmpty)
{
    TemporaryFolder folder;
    // No process opens the writing end, so a blocking open would hang this test rather than fail
    // it. With no writer, the read meets the end at once and gives an empty text.
    ASSERT_EQ(::mkfifo("pipe.TXT", 0600), 0);
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("pipe.TXT", text), 0);
    EXPECT_EQ(text, "");
    EXPECT_TRUE(errors.messages().empty());
}
#endif

// The accepted side of the boundary: 10000010 bytes must pass, so the comparison with the limit
// has to be strict. A read that stopped at the limit itself could not tell this file from the one
// in the next test.
TEST(WholeFileRead, FileOfExactlyTheLimitIsReadWhole)
{
    TemporaryFolder folder;
    const std::string bytes(TAILLE_MAX_LECTURE, 'x');
    folder.write("max.TXT", bytes);
    CapturedErrors errors;
    std::string text;
    EXPECT_EQ(LECTURE_FICHIER("max.TXT", text), 0);
    EXPECT_EQ(text.size(), bytes.size());
    EXPECT_TRUE(errors.messages().empty());
}

TEST(WholeFileRead, LongerFileIsRefusedAndTextKept)
{
    TemporaryFolder folder;
    // One byte over the limit, 10000011, is the smallest size refused.
    folder.write("big.TXT", std::string(TAILLE_MAX_LECTURE + 1, 'x'));
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("big.TXT", text), 1);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(errors.messages(),
        Messages { "Le fichier big.TXT dépasse la taille maximale de 10000010 octets." });
}

TEST(WholeFileRead, NulByteIsRefusedAndTextKept)
{
    TemporaryFolder folder;
    // The length is given because a string made from the literal alone would end at its first NUL
    // and hold just "a". The four bytes are "ab" in UTF-16, low byte first and without a byte
    // order mark, which is enough to add the advice on saving the file.
    folder.write("utf16.TXT", std::string("a\0b\0", 4));
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("utf16.TXT", text), 1);
    EXPECT_EQ(text, "old");
    EXPECT_EQ(errors.messages(),
        Messages { "Le fichier utf16.TXT contient un octet nul : ce n'est pas un fichier texte 8 bits. — it is in "
                   "UTF-16: save it as Windows-1252 (ANSI) / il est en UTF-16 : enregistrez-le en Windows-1252 (ANSI)" });
}

// A NUL byte anywhere refuses the file, wherever the read happens to cut
// it: at the start, either side of the powers of two that buffers use, at
// the very end of a file of the largest size. A file too long is refused
// for its size first. (Not named nul.TXT: on Windows that is the null
// device, whatever follows the dot.)
TEST(WholeFileRead, NulByteAnywhereIsRefused)
{
    TemporaryFolder folder;
    const std::int64_t size = TAILLE_MAX_LECTURE;
    // With pieces of 65536 bytes, 65535 is the last byte of the first piece, 65536 the first of
    // the second and 131073 the second of the third. The last position, 10000009, ends a file of
    // the largest size, so a check that skips the final piece is caught.
    for (const std::int64_t position : { std::int64_t(0), std::int64_t(4095), std::int64_t(65535),
             std::int64_t(65536), std::int64_t(131073), std::int64_t(1) << 20, size / 2, size - 1 }) {
        SCOPED_TRACE(position);
        std::string bytes(static_cast<std::size_t>(size), 'x');
        bytes[static_cast<std::size_t>(position)] = '\0';
        folder.write("with-nul.TXT", bytes);
        CapturedErrors errors;
        std::string text = "old";
        EXPECT_EQ(LECTURE_FICHIER("with-nul.TXT", text), 1);
        EXPECT_EQ(text, "old");
        // One NUL among x's does not look like UTF-16, so the message stops before the advice on
        // encoding.
        EXPECT_EQ(errors.messages(),
            Messages { "Le fichier with-nul.TXT contient un octet nul : ce n'est pas un fichier texte 8 bits." });
    }
    std::string longer(static_cast<std::size_t>(size) + 1, 'x');
    // The NUL lies well inside the part that is read, so both reasons to refuse hold; the single
    // message expected below fixes which one is told.
    longer[70000] = '\0';
    folder.write("longer.TXT", longer);
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("longer.TXT", text), 1);
    EXPECT_EQ(errors.messages(),
        Messages { "Le fichier longer.TXT dépasse la taille maximale de 10000010 octets." });
}

TEST(WholeFileRead, ShownNameMayDifferFromThePathOpened)
{
    TemporaryFolder folder;
    folder.write("on-disk.TXT", "abc");
    CapturedErrors errors;
    std::string text;
    EXPECT_EQ(reference::read_whole_file(files::Folder(), "shown.TXT", "on-disk.TXT", text), 0);
    EXPECT_EQ(text, "abc");
    // The path opened is absent.TXT, yet the message must say shown.TXT. It is also the only
    // message, so the first read, where the names differ too, was silent.
    EXPECT_EQ(reference::read_whole_file(files::Folder(), "shown.TXT", "absent.TXT", text), 1);
    EXPECT_EQ(errors.messages(), Messages { "Impossible d'ouvrir le fichier shown.TXT en lecture." + NOT_FOUND });
}

// A layer that tells a wrong size, or none: as a file may change between
// the moment its size is asked and its read.
class MisleadingSizeLayer final : public testing_support::PassThroughFileLayer {
public:
    // Takes a function from the true size to the size told, and puts the layer in force for as
    // long as the object lives.
    explicit MisleadingSizeLayer(std::function<std::optional<std::int64_t>(std::int64_t)> told)
        : m_told(std::move(told))
        , m_installed(*this)
    {
    }
    // Only the size is altered; the other operations pass through. The real hint is dereferenced
    // unchecked, so the layer suits just files whose size the real layer can tell, such as the
    // regular files used here.
    std::optional<std::int64_t> size_hint(files::FileHandle handle) override
    {
        return m_told(*real().size_hint(handle));
    }

private:
    // Gets the true size in bytes; an empty result stands for a system that tells none.
    std::function<std::optional<std::int64_t>(std::int64_t)> m_told;
    // Declared last so that it is built after m_told and destroyed before it: the layer is never
    // in force without the function it calls.
    files::ScopedFileLayer m_installed;
};

TEST(WholeFileRead, TheSizeTheSystemTellsNeverChangesWhatIsRead)
{
    // The hint may size a buffer but must not decide how much is read. For the four bytes of
    // small.TXT these rows tell nothing, 0, -5, 3, 4 and 1004; a read that trusted 3 would lose
    // the "b", and one that trusted -5 could ask for an absurd amount of memory.
    const std::vector<std::pair<const char*, std::function<std::optional<std::int64_t>(std::int64_t)>>> hints {
        { "none", [](std::int64_t) { return std::nullopt; } },
        { "zero", [](std::int64_t) { return 0; } },
        { "negative", [](std::int64_t) { return -5; } },
        { "one_short", [](std::int64_t size) { return size - 1; } },
        { "exact", [](std::int64_t size) { return size; } },
        { "too_large", [](std::int64_t size) { return size + 1000; } },
    };
    TemporaryFolder folder;
    const std::string small = "a\r\nb";
    const std::string largest(TAILLE_MAX_LECTURE, 'x');
    folder.write("small.TXT", small);
    folder.write("largest.TXT", largest);
    folder.write("longer.TXT", largest + "x");
    for (const auto& [name, told] : hints) {
        SCOPED_TRACE(name);
        // A new layer for each row, gone at the end of the turn, so one row's hint cannot reach
        // the next.
        MisleadingSizeLayer layer(told);
        CapturedErrors errors;
        std::string text = "old";
        EXPECT_EQ(LECTURE_FICHIER("small.TXT", text), 0);
        EXPECT_EQ(text, small);
        EXPECT_EQ(LECTURE_FICHIER("largest.TXT", text), 0);
        EXPECT_EQ(text.size(), largest.size());
        EXPECT_EQ(LECTURE_FICHIER("longer.TXT", text), 1);
        // The refused read leaves the text of the read before it, so the size is still that of
        // largest.TXT and not one more.
        EXPECT_EQ(text.size(), largest.size());
        // One message for three reads: the two good ones must say nothing, even when the size told
        // was wrong.
        EXPECT_EQ(errors.messages(),
            Messages { "Le fichier longer.TXT dépasse la taille maximale de 10000010 octets." });
    }
}

// One row of the read table: the faults to inject and everything the caller must then see.
struct ReadFault {
    const char* name;
    // Each fault gives the file, the operation, a number, a switch and the error, the later ones
    // optional. The number is the result forced on the operation: -1 for a failed read, the code
    // itself for a close. A row without an error expects the text of a failing disk when an open
    // or a read fails.
    std::vector<ScriptedFileLayer::Fault> faults;
    text::FileResultFlag flag;
    // What the caller's text holds afterwards: "old" if the open or the read failed, "content" if
    // only the close did, because the bytes had already been delivered.
    std::string text;
    Messages messages;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// ReadFault. Without it a failing row would be printed as raw bytes.
void PrintTo(const ReadFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class WholeFileReadFaults : public testing::TestWithParam<ReadFault> { };

TEST_P(WholeFileReadFaults, ReportsEachFailure)
{
    TemporaryFolder folder;
    folder.write("f.TXT", "content");
    // Made after the file is written, so that no fault can strike the preparation. Constructing it
    // is enough to put it in force.
    ScriptedFileLayer layer;
    for (const auto& fault : GetParam().faults)
        layer.add(fault);
    CapturedErrors errors;
    std::string text = "old";
    EXPECT_EQ(LECTURE_FICHIER("f.TXT", text), GetParam().flag);
    EXPECT_EQ(text, GetParam().text);
    // The whole list is compared, so the order counts as well: a read error comes before the close
    // error that follows it, which also shows that the file is closed after a failed read.
    EXPECT_EQ(errors.messages(), GetParam().messages);
}

// The last argument names each test after its row, so row names must be unique and hold only
// letters, digits and underscores. Expected reasons are constants where the wording is fixed, and
// come from failure_reason where it depends on the system.
INSTANTIATE_TEST_SUITE_P(Layer, WholeFileReadFaults,
    testing::Values(
        ReadFault { "open_fails", { { "f.TXT", Operation::OpenForReading } }, 1, "old",
            { "Impossible d'ouvrir le fichier f.TXT en lecture." + FAILING_DISK } },
        ReadFault { "open_refused", { { "f.TXT", Operation::OpenForReading, 0, false, text::posix_error(EACCES) } },
            1, "old", { "Impossible d'ouvrir le fichier f.TXT en lecture." + DENIED } },
        ReadFault { "open_of_a_file_held_open_on_windows",
            { { "f.TXT", Operation::OpenForReading, 0, false, text::windows_error(32) } }, 1, "old",
            { "Impossible d'ouvrir le fichier f.TXT en lecture." + IN_USE } },
        ReadFault { "open_name_too_long",
            { { "f.TXT", Operation::OpenForReading, 0, false, text::posix_error(ENAMETOOLONG) } }, 1, "old",
            { "Impossible d'ouvrir le fichier f.TXT en lecture. — name too long / nom trop long" } },
        ReadFault { "read_error", { { "f.TXT", Operation::Read, -1 } }, 1, "old",
            { "Erreur lors de la lecture du fichier f.TXT." + FAILING_DISK } },
        ReadFault { "read_error_of_a_windows_code_out_of_the_table",
            { { "f.TXT", Operation::Read, -1, false, text::windows_error(1117) } }, 1, "old",
            { "Erreur lors de la lecture du fichier f.TXT." + text::failure_reason(text::windows_error(1117)) } },
        ReadFault { "close_code_keeps_the_text", { { "f.TXT", Operation::Close, 5 } }, 1, "content",
            { "Erreur lors de fermeture de fichier lec. n°5" + FAILING_DISK } },
        ReadFault { "largest_close_code", { { "f.TXT", Operation::Close, 65535 } }, 1, "content",
            { "Erreur lors de fermeture de fichier lec. n°65535" + text::failure_reason(text::posix_error(65535)) } },
        ReadFault { "read_error_then_close_code",
            { { "f.TXT", Operation::Read, -1 }, { "f.TXT", Operation::Close, 1 } }, 1, "old",
            { "Erreur lors de la lecture du fichier f.TXT." + FAILING_DISK,
                "Erreur lors de fermeture de fichier lec. n°1" + DENIED } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WholeFileWrite, CreatesAndTruncates)
{
    TemporaryFolder folder;
    // Longer than the five bytes written over it, so a file that was not cut would show its old
    // tail.
    folder.write("out.TXT", "a much longer earlier content");
    CapturedErrors errors;
    EXPECT_EQ(ECRITURE_FICHIER("out.TXT", "new\r\n"), 0);
    EXPECT_EQ(folder.read("out.TXT"), "new\r\n");
    // An empty text must still make a file; a write skipped for want of bytes would leave none.
    EXPECT_EQ(ECRITURE_FICHIER("fresh.TXT", ""), 0);
    EXPECT_TRUE(folder.exists("fresh.TXT"));
    EXPECT_EQ(folder.read("fresh.TXT"), "");
    EXPECT_TRUE(errors.messages().empty());
}

TEST(WholeFileWrite, StopsAtTheFirstNul)
{
    TemporaryFolder folder;
    CapturedErrors errors;
    // The view is given its length of 5, so the NUL and "cd" do reach the function, which must
    // itself stop after "ab" and still report success.
    EXPECT_EQ(ECRITURE_FICHIER("out.TXT", std::string_view("ab\0cd", 5)), 0);
    EXPECT_EQ(folder.read("out.TXT"), "ab");
}

TEST(WholeFileWrite, RealFailuresOfTheSystem)
{
    TemporaryFolder folder;
    std::filesystem::create_directory("dir.TXT");
    CapturedErrors errors;
    EXPECT_EQ(ECRITURE_FICHIER("no-such-folder/out.TXT", "x"), 1);
    EXPECT_EQ(ECRITURE_FICHIER("dir.TXT", "x"), 1);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(errors.messages(),
        (Messages {
            "Impossible d'ouvrir le fichier no-such-folder/out.TXT en écriture." + NOT_FOUND,
            "Impossible d'ouvrir le fichier dir.TXT en écriture." + A_FOLDER,
        }));
}

// A folder the user may not write reads differently from a file the user
// may not write: the temporary file beside the new one cannot be made.
TEST(WholeFileWrite, FolderThatMayNotBeWrittenIsNamed)
{
    TemporaryFolder folder;
    std::filesystem::create_directory("sub");
    ScriptedFileLayer layer;
    // The two faults carry a POSIX and a Windows error, and both must lead to the same advice.
    // They name the file asked for, because a temporary name ends in random characters that a test
    // cannot foretell.
    layer.add({ "sub/out.TXT", Operation::CreateNew, 0, false, text::posix_error(EACCES) });
    layer.add({ "here.TXT", Operation::CreateNew, 0, false, text::windows_error(5) });
    CapturedErrors errors;
    EXPECT_EQ(ECRITURE_FICHIER("sub/out.TXT", "x"), 1);
    EXPECT_EQ(ECRITURE_FICHIER("here.TXT", "x"), 1);
    const auto sub = text::utf8_from_path(folder.path() / "sub");
    // here.TXT is given without a folder, so the message must work out the current one and show
    // its full path, not an empty name.
    const auto here = text::utf8_from_path(folder.path());
    EXPECT_EQ(errors.messages(),
        (Messages {
            "Impossible d'ouvrir le fichier sub/out.TXT en écriture. — the folder " + sub
                + " may not be written / le dossier " + sub + " est protégé en écriture",
            "Impossible d'ouvrir le fichier here.TXT en écriture. — the folder " + here
                + " may not be written / le dossier " + here + " est protégé en écriture",
        }));
}

#ifndef _WIN32
// A full disk, and a named pipe that nothing reads.
TEST(WholeFileWrite, RealFailuresOfLinuxDevicesAndPipes)
{
    TemporaryFolder folder;
    ASSERT_EQ(::mkfifo("pipe.TXT", 0600), 0);
    CapturedErrors errors;
    // This device opens normally and refuses every write for lack of space, so the failure is told
    // as a full disk and not as a file that cannot be opened.
    EXPECT_EQ(ECRITURE_FICHIER("/dev/full", "x"), 1);
    // Opening a pipe for writing without waiting gives ENXIO when nobody reads it; a blocking open
    // would hang here.
    EXPECT_EQ(ECRITURE_FICHIER("pipe.TXT", "x"), 1);
    EXPECT_EQ(errors.messages(),
        (Messages {
            SHORT_WRITE_FULL,
            "Impossible d'ouvrir le fichier pipe.TXT en écriture. — No such device or address (code "
                + std::to_string(ENXIO) + ")",
        }));
}
#endif

// More pieces than the system takes in one call, empty ones among them.
TEST(WholeFilePiecesWrite, WritesWhatTheConcatenationWouldBe)
{
    std::vector<std::string> pieces;
    std::string joined;
    for (int k = 0; k < 5000; ++k) {
        // Every third piece is empty, 1667 of 5000. The 3333 others still exceed the 1024 buffers
        // that Linux takes in one gathered write, so the writer must go on over several calls
        // without losing its place.
        pieces.push_back(k % 3 == 0 ? std::string() : std::to_string(k) + "\r\n");
        joined += pieces.back();
    }
    TemporaryFolder folder;
    // The joined pieces take under 20000 bytes, so z's left from this file would show.
    folder.write("out.TXT", std::string(100000, 'z'));
    CapturedErrors errors;
    EXPECT_EQ(reference::write_pieces_as_file(files::Folder(), "out.TXT", ListedPieces(pieces)), 0);
    EXPECT_EQ(folder.read("out.TXT"), joined);
    // No pieces at all still make a file, as an empty text does.
    EXPECT_EQ(reference::write_pieces_as_file(files::Folder(), "empty.TXT", ListedPieces({})), 0);
    EXPECT_EQ(folder.read("empty.TXT"), "");
    EXPECT_TRUE(errors.messages().empty());
#ifndef _WIN32
    // No error has been shown up to here, so the one message expected next comes from this write
    // alone.
    EXPECT_EQ(reference::write_pieces_as_file(files::Folder(), "/dev/full", ListedPieces(pieces)), 1);
    EXPECT_EQ(errors.messages(), Messages { SHORT_WRITE_FULL });
#endif
}

// One row of the write table. It holds no flag and no text, since each row must give 1 and leave
// the folder as it was.
struct WriteFault {
    const char* name;
    std::vector<ScriptedFileLayer::Fault> faults;
    Messages messages;
};

// Same purpose as the one for ReadFault: a failing row is shown by its name.
void PrintTo(const WriteFault& fault, std::ostream* out)
{
    *out << fault.name;
}

class WholeFileWriteFaults : public testing::TestWithParam<WriteFault> { };

// Whichever step fails, the earlier file (or its absence) stays as it was
// and the temporary file is gone; the messages name the file asked for.
TEST_P(WholeFileWriteFaults, ReportsEachFailureAndKeepsTheEarlierFile)
{
    // Both starts are needed: with an earlier file its bytes must survive, and without one no
    // half-written file may appear under the name asked for.
    for (const bool earlier : { false, true }) {
        SCOPED_TRACE(earlier ? "over an earlier file" : "no earlier file");
        TemporaryFolder folder;
        if (earlier)
            folder.write("out.TXT", "earlier bytes\r\n");
        ScriptedFileLayer layer;
        for (const auto& fault : GetParam().faults)
            layer.add(fault);
        CapturedErrors errors;
        // The text has ten bytes, the measure for the counts in the table: a write of 9 falls one
        // short, a write of 0 stores nothing.
        EXPECT_EQ(ECRITURE_FICHIER("out.TXT", "0123456789"), 1);
        EXPECT_EQ(errors.messages(), GetParam().messages);
        // Listing the whole folder also catches a temporary file left behind, whatever its random
        // end.
        EXPECT_EQ(folder.names(), earlier ? std::vector<std::string> { "out.TXT" } : std::vector<std::string> {});
        if (earlier) {
            EXPECT_EQ(folder.read("out.TXT"), "earlier bytes\r\n");
        }
        // Every failure must close what it opened; Windows, moreover, commonly refuses to remove a
        // file that is still held open.
        EXPECT_EQ(layer.open_handles(), 0u);
    }
}

// The rows follow a write in order: create, write, close, rename. A short count without an error
// is told as a full disk, while one with an I/O error names the failing disk. A close is still
// tried after a short write, hence two messages in that row. The rename rows fail when the new
// bytes are already complete, and the earlier file must stay even then.
INSTANTIATE_TEST_SUITE_P(Layer, WholeFileWriteFaults,
    testing::Values(
        WriteFault { "cannot_be_created", { { "out.TXT", Operation::CreateNew } },
            { "Impossible d'ouvrir le fichier out.TXT en écriture." + FAILING_DISK } },
        WriteFault { "cannot_be_created_on_a_read_only_disk",
            { { "out.TXT", Operation::CreateNew, 0, false, text::posix_error(EROFS) } },
            { "Impossible d'ouvrir le fichier out.TXT en écriture." + READ_ONLY_DISK } },
        WriteFault { "cannot_be_created_on_a_write_protected_windows_disk",
            { { "out.TXT", Operation::CreateNew, 0, false, text::windows_error(19) } },
            { "Impossible d'ouvrir le fichier out.TXT en écriture." + READ_ONLY_DISK } },
        WriteFault { "nothing_written", { { "out.TXT", Operation::Write, 0 } },
            { SHORT_WRITE_FULL } },
        WriteFault { "all_but_one_byte", { { "out.TXT", Operation::Write, 9 } }, { SHORT_WRITE_FULL } },
        WriteFault { "write_of_a_failing_disk", { { "out.TXT", Operation::Write, 3, false, text::posix_error(EIO) } },
            { "Ecriture du texte impossible. Disque dur plein?" + FAILING_DISK } },
        WriteFault { "write_over_the_quota_on_windows",
            { { "out.TXT", Operation::Write, 3, false, text::windows_error(39) } }, { SHORT_WRITE_FULL } },
        WriteFault { "close_code", { { "out.TXT", Operation::Close, 28 } },
            { "Erreur lors de fermeture de fichier écr. n°28" + FULL } },
        WriteFault { "short_write_then_close_code",
            { { "out.TXT", Operation::Write, 4 }, { "out.TXT", Operation::Close, 65535 } },
            { SHORT_WRITE_FULL,
                "Erreur lors de fermeture de fichier écr. n°65535" + text::failure_reason(text::posix_error(65535)) } },
        WriteFault { "cannot_be_renamed", { { "out.TXT", Operation::RenameOver } },
            { "Impossible de remplacer le fichier out.TXT." + FAILING_DISK } },
        WriteFault { "cannot_be_renamed_over_a_file_held_open",
            { { "out.TXT", Operation::RenameOver, 0, false, text::windows_error(32) } },
            { "Impossible de remplacer le fichier out.TXT." + IN_USE } },
        WriteFault { "cannot_be_renamed_over_a_busy_file",
            { { "out.TXT", Operation::RenameOver, 0, false, text::posix_error(EBUSY) } },
            { "Impossible de remplacer le fichier out.TXT." + IN_USE } }),
    [](const auto& info) { return std::string(info.param.name); });

}
