// The report's suggestions worked out on other threads while the run goes
// on reading the old file's index: the report must be the one the finished
// run gives on its own. The ThreadSanitizer build runs it too. Thousands of
// old wordings, all distinct, are the case where a run without a report
// leaves the index's sort for later: the index must be complete before the
// work beside the run reads it.

#include "worksheet/report_after_run.h"
#include "worksheet/suggestions_beside_run.h"

#include "testing/captured_errors.h"
#include "testing/temporary_folder.h"
#include "update/run_hooks.h"
#include "update/run_names.h"
#include "update/update_run.h"
#include "update/wording_index.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <utility>
#include <string>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;

// Wording k: words picked by k's digits, so that thousands of them are
// distinct yet alike enough for each wording to translate to have
// suggestions among them.
std::string wording(int k)
{
    static const char* const words[] = { "open", "save", "close", "file", "folder", "print", "copy", "paste",
        "delete", "rename" };
    std::string text = "Could not";
    for (int rest = k; rest > 0 || text == "Could not"; rest /= 10)
        text += std::string(" ") + words[rest % 10];
    return text + " (" + std::to_string(k) + ")";
}

const std::string SKELETON = "s";
const std::string OLD_FILE = "o";
const std::string NEW_FILE = "n";
// More than one, so that the report's own threads read the index too.
constexpr std::size_t THREADS = 3;

struct BesideRunCase {
    const char* name;
    int old_wordings;
    bool one_repeated; // with another translation: the index is sorted at once
};

void PrintTo(const BesideRunCase& beside_case, std::ostream* out)
{
    *out << beside_case.name;
}

// The old file holds every wording; the skeleton every other one as it is
// and the rest changed, left to translate with suggestions.
void write_inputs(const TemporaryFolder& folder, const BesideRunCase& beside_case)
{
    std::string old_file;
    std::string skeleton;
    for (int k = 0; k < beside_case.old_wordings; ++k) {
        old_file += wording(k) + "\r\nTraduction " + std::to_string(k) + "\r\n";
        skeleton += wording(k) + (k % 2 == 0 ? "" : " again") + "\r\n\r\n";
    }
    if (beside_case.one_repeated)
        old_file += wording(0) + "\r\nAutre traduction\r\n";
    folder.write(SKELETON, skeleton);
    folder.write(OLD_FILE, old_file);
}

// The new file and the report of a run on the folder's inputs, the report
// worked out after the run or beside it, as a front end makes them.
std::pair<std::string, std::string> new_file_and_report(const TemporaryFolder& folder, bool beside_run)
{
    CapturedErrors errors;
    update::Run run({ SKELETON, OLD_FILE, NEW_FILE, true });
    worksheet::SuggestionsBesideRun beside(THREADS);
    update::RunHooks hooks { errors.box(), {}, {}, nullptr };
    if (beside_run)
        hooks.index_built = beside.notice();
    run.MISE_A_JOUR(hooks);
    EXPECT_EQ(worksheet::write_report_after_run(run, "r", hooks, { THREADS, &beside }).flag, text::SUCCESS);
    EXPECT_EQ(errors.messages(), std::vector<std::string>());
    return { folder.read(NEW_FILE), folder.read("r") };
}

class SuggestionsBesideTheRun : public testing::TestWithParam<BesideRunCase> { };

TEST_P(SuggestionsBesideTheRun, GiveTheReportOfTheFinishedRun)
{
    const auto& beside_case = GetParam();
    TemporaryFolder folder;
    write_inputs(folder, beside_case);
    // A case of each kind of index: without a report, a run would leave
    // the sort for later, or not.
    update::WordingIndex index;
    index.build(text::InputText(folder.read(OLD_FILE)), update::WordingIndex::Sorting::WhenWordingsRepeat);
    ASSERT_EQ(index.index_sorted(), beside_case.one_repeated);

    const auto after = new_file_and_report(folder, false);
    ASSERT_NE(after.second.find(" %  Could not"), std::string::npos) << "no suggestion in the report";
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const auto beside = new_file_and_report(folder, true);
        EXPECT_EQ(beside.first, after.first);
        EXPECT_EQ(beside.second, after.second);
    }
}

INSTANTIATE_TEST_SUITE_P(OldFiles, SuggestionsBesideTheRun,
    testing::Values(BesideRunCase { "distinct_wordings_sorted_later", 4000, false },
        BesideRunCase { "a_repeated_wording_sorted_at_once", 4000, true }),
    [](const auto& info) { return std::string(info.param.name); });

}
