/*
 * Lists the faults an update run is tested with, and works out from the same rows what the run
 * must show and leave on disk. Rows name files by RunFile, and RunNames supplies the name only
 * when a case is used, so one table serves different sets of names. install_faults() loads a case
 * into a ScriptedFileLayer before the run; expected_messages() and expected_new_file() give what
 * to compare with afterwards. Both sides take a missing cause from
 * ScriptedFileLayer::default_cause(), which keeps a fault and its message in agreement.
 */
#include "testing/run_fault_table.h"

#include "text/failure_reason.h"

#include <ostream>

namespace testing_support {

namespace {

using Operation = ScriptedFileLayer::Operation;
using Kind = ExpectedMessage::Kind;
constexpr auto skeleton = RunFile::Skeleton;
constexpr auto old_file = RunFile::Old;
constexpr auto new_file = RunFile::New;

constexpr auto open_for_reading = Operation::OpenForReading;
constexpr auto read = Operation::Read;
constexpr auto write = Operation::Write;
constexpr auto close = Operation::Close;
constexpr auto create_new = Operation::CreateNew;
constexpr auto rename_over = Operation::RenameOver;
constexpr auto flush = Operation::Flush;

ExpectedMessage cannot_open_for_reading(RunFile file) { return { Kind::CannotOpenForReading, file }; }
ExpectedMessage read_error(RunFile file) { return { Kind::ReadError, file }; }
ExpectedMessage read_close_code(RunFile file, int code) { return { Kind::ReadCloseCode, file, code }; }
ExpectedMessage absent(RunFile file) { return { Kind::Absent, file }; }
// These constants stand above RUN_FAULT_CASES because its initialiser copies them through
// all_cases(), and the globals of one file are set up in order.
const ExpectedMessage cannot_open_for_writing { Kind::CannotOpenForWriting, new_file };
const ExpectedMessage short_write { Kind::ShortWrite, new_file };
const ExpectedMessage cannot_replace { Kind::CannotReplace, new_file };
ExpectedMessage write_close_code(int code) { return { Kind::WriteCloseCode, new_file, code }; }

// Each operation of each file in turn, in every way the layer can fail:
// no handle, a read error, a short write of each size class, the close
// code at both ends of its range; then the pairs of faults that give two
// messages from one call.
std::vector<RunFaultCase> all_cases()
{
    constexpr auto as_before = NewFileAfter::AsBefore;
    // A fault's number depends on its operation: -1 makes a read fail, 5 lets at most five bytes
    // of a write through, 1 with true lets all but one through, and for a close it is the error
    // number. Left at 0, it makes an open, create, flush or rename fail each time.
    return {
        { "no_fault", {}, {}, NewFileAfter::Whole },

        { "skeleton_cannot_be_opened", { { skeleton, open_for_reading } },
            { cannot_open_for_reading(skeleton), absent(skeleton) }, as_before },
        { "skeleton_read_error", { { skeleton, read, -1 } }, { read_error(skeleton), absent(skeleton) }, as_before },
        { "skeleton_close_code_1", { { skeleton, close, 1 } }, { read_close_code(skeleton, 1), absent(skeleton) },
            as_before },
        { "skeleton_close_code_65535", { { skeleton, close, 65535 } },
            { read_close_code(skeleton, 65535), absent(skeleton) }, as_before },
        { "skeleton_read_error_then_close_code", { { skeleton, read, -1 }, { skeleton, close, 1 } },
            { read_error(skeleton), read_close_code(skeleton, 1), absent(skeleton) }, as_before },

        { "old_file_cannot_be_opened", { { old_file, open_for_reading } },
            { cannot_open_for_reading(old_file), absent(old_file) }, as_before },
        { "old_file_read_error", { { old_file, read, -1 } }, { read_error(old_file), absent(old_file) }, as_before },
        { "old_file_close_code_1", { { old_file, close, 1 } }, { read_close_code(old_file, 1), absent(old_file) },
            as_before },
        { "old_file_close_code_65535", { { old_file, close, 65535 } },
            { read_close_code(old_file, 65535), absent(old_file) }, as_before },
        { "old_file_read_error_then_close_code", { { old_file, read, -1 }, { old_file, close, 65535 } },
            { read_error(old_file), read_close_code(old_file, 65535), absent(old_file) }, as_before },

        // The new file is written under a temporary name and renamed:
        // whatever fails, the earlier file stays as it was.
        { "new_file_cannot_be_created", { { new_file, create_new } }, { cannot_open_for_writing }, as_before },
        { "new_file_nothing_written", { { new_file, write, 0 } }, { short_write }, as_before },
        { "new_file_some_bytes_written", { { new_file, write, 5 } }, { short_write }, as_before },
        { "new_file_all_but_one_byte_written", { { new_file, write, 1, true } }, { short_write }, as_before },
        { "new_file_close_code_1", { { new_file, close, 1 } }, { write_close_code(1) }, as_before },
        { "new_file_close_code_65535", { { new_file, close, 65535 } }, { write_close_code(65535) }, as_before },
        { "new_file_short_write_then_close_code", { { new_file, write, 5 }, { new_file, close, 65535 } },
            { short_write, write_close_code(65535) }, as_before },
        // A flush that fails loses bytes as a short write does.
        { "new_file_not_flushed", { { new_file, flush } },
            { { Kind::ShortWrite, new_file, 0, ScriptedFileLayer::default_cause(flush) } }, as_before },
        { "new_file_cannot_be_replaced", { { new_file, rename_over } }, { cannot_replace }, as_before },
    };
}

}

const std::string& RunNames::of(RunFile file) const
{
    switch (file) {
    case RunFile::Skeleton:
        return skeleton;
    case RunFile::Old:
        return old_translation;
    case RunFile::New:
        break;
    }
    return new_translation;
}

std::string ExpectedMessage::text(const RunNames& names) const
{
    const auto& name = names.of(file);
    // The operation's usual cause: no room for a write, an input/output
    // error otherwise.
    const auto reason = [this](Operation operation) {
        // A row's own cause wins: new_file_not_flushed gives the flush's cause to a ShortWrite,
        // whose message would otherwise end with the write's ENOSPC.
        return text::failure_reason(cause.value_or(ScriptedFileLayer::default_cause(operation)));
    };
    switch (kind) {
    case Kind::CannotOpenForReading:
        return "Impossible d'ouvrir le fichier " + name + " en lecture." + reason(open_for_reading);
    case Kind::ReadError:
        return "Erreur lors de la lecture du fichier " + name + "." + reason(read);
    case Kind::ReadCloseCode:
        // The code appears twice, as the number and through the reason for posix_error(code);
        // cause is not looked at for a close.
        return "Erreur lors de fermeture de fichier lec. n°" + std::to_string(code)
            + text::failure_reason(text::posix_error(code));
    // No reason is added here: in the table, an earlier message of the same row gives it.
    case Kind::Absent:
        return "No presence of the file / Pas de présence du fichier " + name;
    case Kind::CannotOpenForWriting:
        return "Impossible d'ouvrir le fichier " + name + " en écriture." + reason(create_new);
    case Kind::ShortWrite:
        return "Ecriture du texte impossible. Disque dur plein?" + reason(write);
    case Kind::CannotReplace:
        return "Impossible de remplacer le fichier " + name + "." + reason(rename_over);
    case Kind::WriteCloseCode:
        break;
    }
    return "Erreur lors de fermeture de fichier écr. n°" + std::to_string(code)
        + text::failure_reason(text::posix_error(code));
}

bool RunFaultCase::merged() const
{
    // An empty list passes, so no_fault counts as merged; one fault on the skeleton or the old
    // file is enough for false, even beside others.
    for (const auto& fault : faults)
        if (fault.file != RunFile::New)
            return false;
    return true;
}

// Wordings as they are, with blanks and with an apostrophe run, one the
// old file lacks; every line ended by CR LF.
const std::string FAULT_RUN_SKELETON = "A\r\n\r\n  B \r\n\r\nl''outil\r\n\r\nNew\r\n\r\n";
const std::string FAULT_RUN_OLD = "A\r\nUn\r\nB\r\nDeux\r\nl'outil\r\nthe tool\r\n";
// Each wording keeps the skeleton's own spelling: "  B " takes Deux from B, and l''outil takes
// "the tool" from l'outil, while New, absent from the old file, gets an empty line.
const std::string FAULT_RUN_OUTPUT = "A\r\nUn\r\n  B \r\nDeux\r\nl''outil\r\nthe tool\r\nNew\r\n\r\n";

const std::vector<RunFaultCase> RUN_FAULT_CASES = all_cases();

void install_faults(ScriptedFileLayer& layer, const RunFaultCase& fault_case, const RunNames& names)
{
    // The name given is the final one; the layer also matches temporary names made from it, which
    // is how a write fault on the new file takes hold.
    for (const auto& fault : fault_case.faults)
        layer.add({ names.of(fault.file), fault.operation, fault.value, fault.counted_from_end,
            fault.cause.value_or(ScriptedFileLayer::default_cause(fault.operation)) });
}

std::vector<std::string> expected_messages(const RunFaultCase& fault_case, const RunNames& names)
{
    // Texts keep the row's order, so a comparison can check the order too:
    // skeleton_read_error_then_close_code gives the read error, close code 1, then the absence.
    std::vector<std::string> texts;
    for (const auto& expected : fault_case.messages)
        texts.push_back(expected.text(names));
    return texts;
}

std::optional<std::string> expected_new_file(const RunFaultCase& fault_case, const std::optional<std::string>& before)
{
    // With no file there beforehand, before is empty and so is the result: a failed run must not
    // leave a new one.
    if (fault_case.new_file == NewFileAfter::AsBefore)
        return before;
    return FAULT_RUN_OUTPUT;
}

// GoogleTest looks for this signature when it prints a value, so a failing case is shown by its
// name.
void PrintTo(const RunFaultCase& fault_case, std::ostream* out)
{
    *out << fault_case.name;
}

}
