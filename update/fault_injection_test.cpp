// Every fault of the file layer, in a run of every command, with and
// without an earlier new file on disk.

#include "testing/captured_errors.h"
#include "testing/recorded_indicator.h"
#include "testing/run_fault_table.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"
#include "update/run_hooks.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace testing_support;
using Operation = ScriptedFileLayer::Operation;
using Calls = std::vector<std::string>;

std::string described(Operation operation, const std::string& name)
{
    switch (operation) {
    case Operation::OpenForReading:
        return "open " + name + " for reading";
    case Operation::OpenForWriting:
        return "open " + name + " for writing";
    case Operation::Read:
        return "read " + name;
    case Operation::Write:
        return "write " + name;
    case Operation::Close:
        return "close " + name;
    case Operation::OpenExisting:
        return "open existing " + name;
    case Operation::CreateNew:
        return "create " + name;
    case Operation::RenameOver:
        return "rename over " + name;
    case Operation::Remove:
        return "remove " + name;
    case Operation::HardLink:
        return "hard link " + name;
    case Operation::Flush:
        return "flush " + name;
    case Operation::FlushFolder:
        return "flush folder " + name;
    case Operation::LockFolder:
        return "lock folder " + name;
    }
    return "?";
}

// A temporary file's name with its random characters left out.
std::string without_random_part(const std::string& name)
{
    const auto tmp = name.find(".tmp");
    return tmp == std::string::npos ? name : name.substr(0, tmp) + ".tmp*";
}

bool has_fault(const RunFaultCase& fault_case, RunFile file, Operation operation)
{
    for (const auto& fault : fault_case.faults)
        if (fault.file == file && fault.operation == operation)
            return true;
    return false;
}

// The layer's calls of a run: each input opened once and closed once, a
// failed input ending the run after its close; then the new file's name
// opened to see what stands there, the folder locked, the new file written
// under a temporary name and flushed, compared with an earlier one (which
// differs in size, so its bytes are not read), the earlier one given a
// second name renamed over the .bak, the temporary file renamed and the
// folder flushed; a failure removes the temporary file.
Calls expected_calls(const RunFaultCase& fault_case, const RunNames& names, bool earlier)
{
    Calls calls;
    for (const auto file : { RunFile::Skeleton, RunFile::Old }) {
        const auto& name = names.of(file);
        calls.push_back(described(Operation::OpenForReading, name));
        if (has_fault(fault_case, file, Operation::OpenForReading))
            return calls;
        calls.push_back(described(Operation::Read, name));
        calls.push_back(described(Operation::Close, name));
        for (const auto& fault : fault_case.faults)
            if (fault.file == file)
                return calls;
    }
    const auto& name = names.new_translation;
    const auto temporary = name + ".tmp*";
    calls.push_back(described(Operation::OpenExisting, name));
    if (earlier)
        calls.push_back(described(Operation::Close, name));
    calls.push_back(described(Operation::LockFolder, "."));
    calls.push_back(described(Operation::CreateNew, temporary));
    if (has_fault(fault_case, RunFile::New, Operation::CreateNew))
        return calls;
    // The earlier file is compared with the blocks as they are written; it
    // has another size than the new file here, so it is closed unread.
    if (earlier) {
        calls.push_back(described(Operation::OpenForReading, name));
        calls.push_back(described(Operation::Close, name));
    }
    calls.push_back(described(Operation::Write, temporary));
    if (!has_fault(fault_case, RunFile::New, Operation::Write))
        calls.push_back(described(Operation::Flush, temporary));
    calls.push_back(described(Operation::Close, temporary));
    if (has_fault(fault_case, RunFile::New, Operation::Write) || has_fault(fault_case, RunFile::New, Operation::Flush)
        || has_fault(fault_case, RunFile::New, Operation::Close)) {
        calls.push_back(described(Operation::Remove, temporary));
        return calls;
    }
    if (earlier) {
        calls.push_back(described(Operation::HardLink, name + ".bak.tmp*"));
        calls.push_back(described(Operation::RenameOver, name + ".bak"));
    }
    calls.push_back(described(Operation::RenameOver, name));
    if (has_fault(fault_case, RunFile::New, Operation::RenameOver)) {
        calls.push_back(described(Operation::Remove, temporary));
        return calls;
    }
    calls.push_back(described(Operation::FlushFolder, "."));
    return calls;
}

const Calls indicator_shown { "on", "off" };

std::size_t files_in(const TemporaryFolder& folder)
{
    const std::filesystem::directory_iterator files(folder.path());
    return static_cast<std::size_t>(std::distance(begin(files), end(files)));
}

class RunUnderFault : public testing::TestWithParam<RunFaultCase> { };

TEST_P(RunUnderFault, ReportsEveryFailureKeepsTheInputsAndTheEarlierFile)
{
    const auto& fault_case = GetParam();
    const std::optional<std::string> no_earlier_file;
    const std::optional<std::string> earlier_file = std::string("earlier work\r\n");
    for (const auto& row : update::COMMAND_TABLE)
        for (const auto& before : { no_earlier_file, earlier_file }) {
            SCOPED_TRACE(std::string(row.control) + (before ? " over an earlier new file" : ""));
            const RunNames names { std::string(row.skeleton), std::string(row.old_translation),
                std::string(row.new_translation) };
            TemporaryFolder folder;
            folder.write(names.skeleton, FAULT_RUN_SKELETON);
            folder.write(names.old_translation, FAULT_RUN_OLD);
            if (before)
                folder.write(names.new_translation, *before);
            ScriptedFileLayer layer;
            install_faults(layer, fault_case, names);
            Calls calls;
            layer.on_call = [&calls](Operation operation, const std::string& name) {
                calls.push_back(described(operation, without_random_part(name)));
            };
            CapturedErrors errors;
            RecordedIndicator indicator;
            update::Run run(update::inputs_of_command(row));

            run.MISE_A_JOUR(indicator.hooks());

            EXPECT_EQ(errors.messages(), expected_messages(fault_case, names));
            EXPECT_EQ(calls, expected_calls(fault_case, names, before.has_value()));
            EXPECT_EQ(layer.open_handles(), 0u);
            EXPECT_EQ(indicator.calls, fault_case.merged() ? indicator_shown : Calls());
            // The flag of the write, as the run keeps it.
            EXPECT_EQ(run.summary().merged, fault_case.merged());
            EXPECT_EQ(run.summary().written, fault_case.messages.empty());
            const auto expected = expected_new_file(fault_case, before);
            ASSERT_EQ(folder.exists(names.new_translation), expected.has_value());
            if (expected) {
                EXPECT_EQ(folder.read(names.new_translation), *expected);
            }
            // An earlier file that differs is kept once the new one is
            // complete, just before it takes its place: a rename that then
            // fails leaves it under both names.
            const bool kept = before
                && (fault_case.new_file == NewFileAfter::Whole
                    || has_fault(fault_case, RunFile::New, Operation::RenameOver));
            const auto kept_as = names.new_translation + ".bak";
            ASSERT_EQ(folder.exists(kept_as), kept);
            if (kept) {
                EXPECT_EQ(folder.read(kept_as), *before);
            }
            EXPECT_EQ(run.summary().kept_earlier_as,
                kept && fault_case.new_file == NewFileAfter::Whole ? kept_as : "");
            EXPECT_EQ(files_in(folder), kept ? 4u : before ? 3u : 2u + fault_case.messages.empty())
                << "no temporary file is left";
            EXPECT_EQ(folder.read(names.skeleton), FAULT_RUN_SKELETON);
            EXPECT_EQ(folder.read(names.old_translation), FAULT_RUN_OLD);
        }
}

INSTANTIATE_TEST_SUITE_P(FileLayer, RunUnderFault, testing::ValuesIn(RUN_FAULT_CASES),
    [](const auto& info) { return std::string(info.param.name); });

}
