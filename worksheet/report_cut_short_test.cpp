// A report whose searches for suggestions run out of their budget: each
// entry cut short says so, on the line after its suggestions.

#include "worksheet/report_after_run.h"

#include "testing/captured_errors.h"
#include "testing/finished_run.h"
#include "testing/temporary_folder.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;

// The line, in Windows-1252 (é E9).
const std::string CUT_SHORT = "         (search cut short: a closer old wording may exist / recherche \xE9"
                              "court\xE9"
                              "e : un libell\xE9 plus proche peut exister)";

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        start = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

// Thousands of long wordings that differ in a number only: every old one
// is about as like each new one, more than a budget of a few comparisons
// can tell apart.
std::string near_copies(const std::string& translation, int first, int count)
{
    std::string paragraph;
    for (int k = 0; k < 8; ++k)
        paragraph += "The selected files are copied to the folder you chose before. ";
    std::string text;
    for (int k = first; k < first + count; ++k) {
        text += paragraph;
        text += std::to_string(k);
        text += "\r\n";
        text += translation;
        text += "\r\n";
    }
    return text;
}

TEST(ReportCutShort, SaysSoAfterTheSuggestionsOfEachEntryCutShort)
{
    TemporaryFolder folder;
    folder.write("s", near_copies("", 0, 3000));
    folder.write("o", near_copies("Traduction", 100000, 3000));
    CapturedErrors errors;
    const auto run = testing_support::finished_run(testing_support::inputs_for_report("s", "o", "n"));
    ASSERT_EQ(worksheet::write_report_after_run(*run, "r", {}).flag, text::SUCCESS);
    EXPECT_EQ(errors.messages(), std::vector<std::string>());

    const auto lines = lines_of(folder.read("r"));
    std::size_t cut = 0;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (lines[k] != CUT_SHORT)
            continue;
        ++cut;
        // After the entry's line, or after a suggestion's translation.
        ASSERT_GT(k, 0u);
        const auto& before = lines[k - 1];
        EXPECT_TRUE(before.rfind("Line ", 0) == 0 || before == "         Traduction") << before;
        if (k + 1 < lines.size()) {
            EXPECT_TRUE(lines[k + 1].rfind("Line ", 0) == 0 || lines[k + 1].empty()) << lines[k + 1];
        }
    }
    EXPECT_GT(cut, 0u);
}

}
