#pragma once

#include "testing/scripted_file_layer.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

// The three files of an update run, by the part each plays.
enum class RunFile { Skeleton, Old, New };

struct RunNames {
    std::string skeleton;
    std::string old_translation;
    std::string new_translation;

    const std::string& of(RunFile file) const;
};

// One message a run must show, its file named by the part it plays.
struct ExpectedMessage {
    enum class Kind {
        CannotOpenForReading,
        ReadError,
        ReadCloseCode,
        Absent,
        CannotOpenForWriting,
        ShortWrite,
        WriteCloseCode,
        CannotReplace,
    };
    Kind kind;
    RunFile file = RunFile::Skeleton;
    int code = 0;
    // The cause the fault gave, which the message names after its text;
    // none for the operation's usual one (for a close, the error number
    // code).
    std::optional<text::SystemError> cause = std::nullopt;

    std::string text(const RunNames& names) const;
};

// One fault of the file layer, its file named by the part it plays.
struct RunFault {
    RunFile file;
    ScriptedFileLayer::Operation operation;
    std::int64_t value = 0;
    bool counted_from_end = false;
    // Why it fails, when not the operation's usual cause.
    std::optional<text::SystemError> cause = std::nullopt;
};

// What the new file holds after the run: what it held before (or nothing,
// as before), or the whole output of the run.
enum class NewFileAfter { AsBefore, Whole };

struct RunFaultCase {
    const char* name;
    std::vector<RunFault> faults;
    std::vector<ExpectedMessage> messages;
    NewFileAfter new_file;
    // The run got as far as writing: the indicator went on and off.
    bool merged() const;
};

// Every way each file operation of a run can fail, one or two at a time,
// and a run without a fault first.
extern const std::vector<RunFaultCase> RUN_FAULT_CASES;

// The inputs every case runs on, and the new file they give without fault.
extern const std::string FAULT_RUN_SKELETON;
extern const std::string FAULT_RUN_OLD;
extern const std::string FAULT_RUN_OUTPUT;

void install_faults(ScriptedFileLayer& layer, const RunFaultCase& fault_case, const RunNames& names);

std::vector<std::string> expected_messages(const RunFaultCase& fault_case, const RunNames& names);

// The new file's bytes after the run, or none when there is no such file.
std::optional<std::string> expected_new_file(const RunFaultCase& fault_case, const std::optional<std::string>& before);

void PrintTo(const RunFaultCase& fault_case, std::ostream* out);

}
