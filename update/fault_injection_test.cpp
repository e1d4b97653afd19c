// Every fault of the file layer, in a run of every command, with and
// without an earlier new file on disk.

#include "testing/captured_errors.h"
#include "testing/recorded_indicator.h"
#include "testing/run_fault_table.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"
#include "update/progress_indicator.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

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
    case Operation::MayWrite:
        return "may write " + name;
    case Operation::CreateNew:
        return "create " + name;
    case Operation::RenameOver:
        return "rename over " + name;
    case Operation::Remove:
        return "remove " + name;
    }
    return "?";
}

// The layer's calls of a run: every file opened once and closed once, in
// this order; a failed open ends the calls on that file, and a failed
// input ends the run after its close.
Calls expected_calls(const RunFaultCase& fault_case, const RunNames& names)
{
    Calls calls;
    for (const auto file : { RunFile::Skeleton, RunFile::Old, RunFile::New }) {
        const auto& name = names.of(file);
        const bool writing = file == RunFile::New;
        bool cannot_open = false;
        bool fails = false;
        for (const auto& fault : fault_case.faults)
            if (fault.file == file) {
                fails = true;
                cannot_open = cannot_open || fault.operation == Operation::OpenForReading
                    || fault.operation == Operation::OpenForWriting;
            }
        calls.push_back(described(writing ? Operation::OpenForWriting : Operation::OpenForReading, name));
        if (cannot_open)
            return calls;
        calls.push_back(described(writing ? Operation::Write : Operation::Read, name));
        calls.push_back(described(Operation::Close, name));
        if (fails && !writing)
            return calls;
    }
    return calls;
}

const Calls indicator_shown { "on", "off" };

class RunUnderFault : public testing::TestWithParam<RunFaultCase> { };

TEST_P(RunUnderFault, ReportsEveryFailureKeepsTheInputsAndWritesWhatItCan)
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
                calls.push_back(described(operation, name));
            };
            CapturedErrors errors;
            RecordedIndicator indicator;
            update::choose_command(row);

            update::MISE_A_JOUR();

            EXPECT_EQ(errors.messages(), expected_messages(fault_case, names));
            EXPECT_EQ(calls, expected_calls(fault_case, names));
            EXPECT_EQ(layer.open_handles(), 0u);
            EXPECT_EQ(indicator.calls, fault_case.merged() ? indicator_shown : Calls());
            // The flag of the write, as the run keeps it.
            EXPECT_EQ(update::last_run_summary.merged, fault_case.merged());
            EXPECT_EQ(update::last_run_summary.written, fault_case.messages.empty());
            const auto expected = expected_new_file(fault_case, before);
            ASSERT_EQ(folder.exists(names.new_translation), expected.has_value());
            if (expected) {
                EXPECT_EQ(folder.read(names.new_translation), *expected);
            }
            EXPECT_EQ(folder.read(names.skeleton), FAULT_RUN_SKELETON);
            EXPECT_EQ(folder.read(names.old_translation), FAULT_RUN_OLD);
        }
}

INSTANTIATE_TEST_SUITE_P(FileLayer, RunUnderFault, testing::ValuesIn(RUN_FAULT_CASES),
    [](const auto& info) { return std::string(info.param.name); });

}
