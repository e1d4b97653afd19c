#include "text/line_split.h"

#include "text/range_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text::DECOUPAGE_LIGNES;
using text::LineTable;
using text::MAX_LIGNES;

std::vector<std::string> split(std::string_view input)
{
    static LineTable lines;
    int count = -1;
    DECOUPAGE_LIGNES(input, lines, count);
    std::vector<std::string> result;
    for (int slot = 1; slot <= count; ++slot)
        result.emplace_back(lines[slot]);
    return result;
}

struct SplitCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& split_case, std::ostream* out)
{
    *out << split_case.name;
}

class LineSplitting : public testing::TestWithParam<SplitCase> { };

TEST_P(LineSplitting, CutsAtCarriageReturns)
{
    EXPECT_EQ(split(GetParam().input), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Rules, LineSplitting,
    testing::Values(
        SplitCase { "empty_text_has_no_line", "", {} },
        SplitCase { "no_line_end", "a", { "a" } },
        SplitCase { "lone_carriage_return_ends_a_line", "a\rb", { "a", "b" } },
        SplitCase { "final_cr_lf_adds_an_empty_line", "a\r\nb\r\n", { "a", "b", "" } },
        SplitCase { "line_feed_alone_is_an_ordinary_byte", "a\nb", { "a\nb" } },
        SplitCase { "two_carriage_returns", "\r\r", { "", "" } },
        SplitCase { "cr_lf_alone", "\r\n", { "", "" } },
        SplitCase { "final_carriage_return_adds_nothing", "a\r", { "a" } },
        SplitCase { "only_one_line_feed_is_swallowed", "a\r\n\nb", { "a", "\nb" } },
        SplitCase { "cr_cr_lf", "a\r\r\nb", { "a", "", "b" } },
        SplitCase { "lf_cr", "a\n\rb", { "a\n", "b" } },
        SplitCase { "leading_line_feed", "\na", { "\na" } },
        SplitCase { "empty_lines_between", "\r\n\r\nx", { "", "", "x" } },
        SplitCase { "blanks_are_kept", " a \r\n", { " a ", "" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineSplittingTable, LeavesSlotsAboveTheCountAsTheyWere)
{
    LineTable lines;
    int count = 0;
    const std::string first = "one\r\ntwo\r\nthree";
    DECOUPAGE_LIGNES(first, lines, count);
    ASSERT_EQ(count, 3);
    const std::string second = "x";
    DECOUPAGE_LIGNES(second, lines, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(lines[1], "x");
    EXPECT_EQ(lines[2], "two");
    EXPECT_EQ(lines[3], "three");
}

// Each slot keeps the line of the last split that reached it, through
// splits of texts that each have fewer lines than the one before.
TEST(LineSplittingTable, SlotsAboveTheCountKeepTheTextsTheyCameFrom)
{
    LineTable lines;
    int count = 0;
    const std::string texts[] = { "a1\r\na2\r\na3\r\na4", "b1\r\nb2\r\nb3", "c1", "d1\r\nd2" };
    for (const auto& text : texts)
        DECOUPAGE_LIGNES(text, lines, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(lines[1], "d1");
    EXPECT_EQ(lines[2], "d2");
    EXPECT_EQ(lines[3], "b3");
    EXPECT_EQ(lines[4], "a4");
    // A table swapped in brings the texts its slots view.
    LineTable other;
    other.swap(lines);
    EXPECT_EQ(other[3], "b3");
    EXPECT_EQ(other[4], "a4");
}

std::string lines_of(int count, std::string_view last_end)
{
    std::string result;
    for (int i = 1; i < count; ++i)
        result += "l\r\n";
    result += "l";
    result += last_end;
    return result;
}

TEST(LineSplittingLimit, TakesExactlyTheCapacity)
{
    LineTable lines;
    int count = 0;
    const auto input = lines_of(MAX_LIGNES, "\r");
    DECOUPAGE_LIGNES(input, lines, count);
    EXPECT_EQ(count, MAX_LIGNES);
}

TEST(LineSplittingLimit, OneLineMoreIsARangeFailure)
{
    LineTable lines;
    int count = 0;
    // A final CR LF makes the empty line number 100001.
    const auto input = lines_of(MAX_LIGNES, "\r\n");
    EXPECT_THROW(DECOUPAGE_LIGNES(input, lines, count), text::RangeFailure);
}

TEST(RangeFailureMessage, NamesTheFile)
{
    text::RangeFailure failure;
    failure.set_file_name("Skeleton.TXT");
    EXPECT_STREQ(failure.what(),
        "More than 100000 lines in the file / Plus de 100000 lignes dans le fichier Skeleton.TXT");
}

}
