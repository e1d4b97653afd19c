/*
 * Checks the two in-place edits of a text, trimming both ends and shrinking runs of one byte, on
 * tables of input and expected output. Each test edits a copy of the input, since the parameter is
 * const.
 */
#include "text/blanks.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    std::string input;
    std::string expected;
};

void PrintTo(const Case& blanks_case, std::ostream* out)
{
    *out << testing::PrintToString(blanks_case.input);
}

class Trimming : public testing::TestWithParam<Case> { };

TEST_P(Trimming, RemovesSpacesAndLineEndsAtBothEnds)
{
    auto value = GetParam().input;
    text::SUPPRESSION_BLANCS(value);
    EXPECT_EQ(value, GetParam().expected);
    EXPECT_EQ(text::without_blanks(GetParam().input), GetParam().expected);
}

// The NUL case gives its length, 3, because a string built from the bare literal would stop at the
// first NUL and be empty.
INSTANTIATE_TEST_SUITE_P(Bytes, Trimming,
    testing::Values(
        Case { "\tx\t", "\tx\t" },
        Case { "\n x\r", "x" },
        Case { "  a b  ", "a b" },
        Case { " \r\n ", "" },
        Case { "", "" },
        Case { "x", "x" },
        Case { std::string("\0x\0", 3), std::string("\0x\0", 3) },
        Case { "\xA0x\xA0", "\xA0x\xA0" }));

class RunShrinking : public testing::TestWithParam<Case> { };

TEST_P(RunShrinking, KeepsOneApostropheOfEachRun)
{
    auto value = GetParam().input;
    text::SUPPRESSION_DOUBLONS(value, '\'');
    EXPECT_EQ(value, GetParam().expected);
}

// In the first case the runs of 2, 4 and 1 apostrophes each come out as one.
INSTANTIATE_TEST_SUITE_P(Apostrophes, RunShrinking,
    testing::Values(
        Case { "''a''''b'", "'a'b'" },
        Case { "it''s", "it's" },
        Case { "'''", "'" },
        Case { "aa  bb", "aa  bb" },
        Case { "", "" },
        Case { "'", "'" }));

TEST(RunShrinkingOtherByte, ShrinksOnlyTheGivenByte)
{
    std::string value = "aaab''";
    text::SUPPRESSION_DOUBLONS(value, 'a');
    EXPECT_EQ(value, "ab''");
}

}
