// An earlier report is replaced whole, as the new file is: a failed write
// leaves it as it was and no temporary file beside it; a second name of
// another file under the report's name is replaced, and the file that a
// symbolic link there leads to is replaced in its place. The report is
// made anew by every run, so no .bak is kept of it.

#include "worksheet/report_after_run.h"

#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/finished_run.h"
#include "testing/scripted_file_layer.h"
#include "testing/system_features.h"
#include "testing/temporary_folder.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;
using Operation = ScriptedFileLayer::Operation;
using Names = std::vector<std::string>;
namespace fs = std::filesystem;

const std::string EARLIER = "earlier report\r\n";
const std::string ELSEWHERE = "someone else's file\r\n";
const std::string NOT_WRITTEN = "The report could not be written / Le rapport n'a pas pu être écrit : r";

enum class Earlier { None, File, HardLink, SymbolicLink };

struct ReplacementCase {
    const char* name;
    Earlier earlier;
    // A fault of the layer on the report, or none.
    bool faulty;
    Operation operation;
    std::vector<std::string> messages;
};

void PrintTo(const ReplacementCase& replacement_case, std::ostream* out)
{
    *out << replacement_case.name;
}

// The report of a run on these files in a folder of its own.
std::string report_without_earlier()
{
    TemporaryFolder folder;
    folder.write("s", "A\r\n\r\nB\r\n\r\n");
    folder.write("o", "A\r\nUn\r\n");
    CapturedErrors errors;
    const auto run = testing_support::finished_run(testing_support::inputs_for_report("s", "o", "n"));
    worksheet::write_report_after_run(*run, "r", {});
    return folder.read("r");
}

class ReportReplacement : public testing::TestWithParam<ReplacementCase> { };

TEST_P(ReportReplacement, LeavesTheEarlierReportOrTheWholeNewOne)
{
    const auto& c = GetParam();
    if (c.earlier == Earlier::SymbolicLink && !testing_support::SYMBOLIC_LINKS)
        GTEST_SKIP() << "no symbolic links here";
    const auto whole = report_without_earlier();
    ASSERT_FALSE(whole.empty());
    TemporaryFolder folder;
    folder.write("s", "A\r\n\r\nB\r\n\r\n");
    folder.write("o", "A\r\nUn\r\n");
    folder.write("elsewhere", ELSEWHERE);
    if (c.earlier == Earlier::File)
        folder.write("r", EARLIER);
    if (c.earlier == Earlier::HardLink)
        fs::create_hard_link("elsewhere", "r");
    if (c.earlier == Earlier::SymbolicLink)
        fs::create_symlink("elsewhere", "r");
    const auto before = c.earlier == Earlier::None ? "" : folder.read("r");
    CapturedErrors errors;
    ScriptedFileLayer layer;
    const auto run = testing_support::finished_run(testing_support::inputs_for_report("s", "o", "n"));
    ASSERT_EQ(errors.messages(), std::vector<std::string>());
    // Through a symbolic link the file written is the one it leads to.
    if (c.faulty)
        layer.add({ c.earlier == Earlier::SymbolicLink ? "elsewhere" : "r", c.operation, 0 });

    const auto written = worksheet::write_report_after_run(*run, "r", {});

    EXPECT_EQ(errors.messages(), c.messages);
    EXPECT_EQ(written.flag, c.messages.empty() ? text::SUCCESS : text::FAILURE);
    EXPECT_EQ(written.written, c.messages.empty() ? "r" : "");
    const bool followed = c.earlier == Earlier::SymbolicLink && c.messages.empty();
    EXPECT_EQ(folder.read("elsewhere"), followed ? whole : ELSEWHERE);
    if (c.messages.empty()) {
        EXPECT_EQ(folder.read("r"), whole);
        EXPECT_EQ(fs::is_symlink("r"), followed);
        EXPECT_EQ(fs::hard_link_count("r"), 1u);
    } else if (c.earlier == Earlier::None) {
        EXPECT_FALSE(folder.exists("r"));
    } else {
        EXPECT_EQ(folder.read("r"), before);
    }
    // Nothing beside them: no temporary file, no .bak.
    Names expected { "elsewhere", "n", "o", "s" };
    if (c.earlier != Earlier::None || c.messages.empty())
        expected.push_back("r");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.names(), expected);
}

const std::vector<std::string> SHORT_WRITE { testing_support::SHORT_WRITE_FULL, NOT_WRITTEN };
const std::vector<std::string> CANNOT_CREATE { "Impossible d'ouvrir le fichier r en écriture."
        + testing_support::FAILING_DISK,
    NOT_WRITTEN };
const std::vector<std::string> CANNOT_RENAME { "Impossible de remplacer le fichier r." + testing_support::FAILING_DISK,
    NOT_WRITTEN };

INSTANTIATE_TEST_SUITE_P(Cases, ReportReplacement,
    testing::Values(ReplacementCase { "none_before", Earlier::None, false, Operation::Write, {} },
        ReplacementCase { "earlier_report", Earlier::File, false, Operation::Write, {} },
        ReplacementCase { "hard_link", Earlier::HardLink, false, Operation::Write, {} },
        ReplacementCase { "symbolic_link", Earlier::SymbolicLink, false, Operation::Write, {} },
        ReplacementCase { "nothing_written_over_a_report", Earlier::File, true, Operation::Write, SHORT_WRITE },
        ReplacementCase { "nothing_written_none_before", Earlier::None, true, Operation::Write, SHORT_WRITE },
        ReplacementCase { "nothing_written_over_a_link", Earlier::SymbolicLink, true, Operation::Write, SHORT_WRITE },
        ReplacementCase { "cannot_be_created", Earlier::File, true, Operation::CreateNew, CANNOT_CREATE },
        ReplacementCase { "cannot_be_renamed", Earlier::HardLink, true, Operation::RenameOver, CANNOT_RENAME }),
    [](const auto& info) { return std::string(info.param.name); });

}
