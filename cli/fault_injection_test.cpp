// The command line under every fault of the file layer: each error box is
// a line on standard error, in order, and the exit status tells failure.

#include "cli/command_line.h"
#include "testing/run_fault_table.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using namespace testing_support;

class CommandLineUnderFault : public testing::TestWithParam<RunFaultCase> { };

TEST_P(CommandLineUnderFault, PrintsEveryErrorAndExitsWithOne)
{
    const auto& fault_case = GetParam();
    // Each fault is tried with each command of the table, so the English and French file names are
    // both covered.
    for (const auto& row : update::COMMAND_TABLE) {
        SCOPED_TRACE(std::string(row.control));
        const RunNames names { std::string(row.skeleton), std::string(row.old_translation),
            std::string(row.new_translation) };
        // Made anew for each row, like the layer below, so that no file or fault of one command
        // reaches the next.
        TemporaryFolder folder;
        folder.write(names.skeleton, FAULT_RUN_SKELETON);
        folder.write(names.old_translation, FAULT_RUN_OLD);
        ScriptedFileLayer layer;
        install_faults(layer, fault_case, names);
        std::ostringstream out;
        std::ostringstream err;

        const int status = cli::run_command_line({ std::string(row.control) }, out, err);

        std::string expected_err;
        // The whole stream is compared, so a missing message, an extra one or a changed order
        // fails the test.
        for (const auto& message : expected_messages(fault_case, names))
            expected_err += message + "\n";
        EXPECT_EQ(err.str(), expected_err);
        // A case without messages is a fault the run gets over: it then has to report full
        // success, with the usual figures.
        if (fault_case.messages.empty()) {
            EXPECT_EQ(status, 0);
            EXPECT_EQ(out.str(),
                "4 pairs written, 3 translations carried over, 1 to translate\nwrote " + names.new_translation + " and "
                    + (row.new_translation.starts_with("New_") ? "Report_" : "Rapport_") + names.old_translation + "\n");
        } else {
            EXPECT_EQ(status, 1);
            EXPECT_EQ(out.str(), "");
        }
        // The folder had no new file before the run, so one found now was made by it.
        const auto expected = expected_new_file(fault_case, std::nullopt);
        ASSERT_EQ(folder.exists(names.new_translation), expected.has_value());
        if (expected) {
            EXPECT_EQ(folder.read(names.new_translation), *expected);
        }
    }
}

// The case's name becomes the end of the test's name.
INSTANTIATE_TEST_SUITE_P(FileLayer, CommandLineUnderFault, testing::ValuesIn(RUN_FAULT_CASES),
    [](const auto& info) { return std::string(info.param.name); });

}
