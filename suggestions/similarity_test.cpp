#include "suggestions/common_subsequence.h"
#include "suggestions/similar_wordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

struct Alike {
    const char* name;
    std::string a, b;
    int percent;
};

class SimilarityPercent : public testing::TestWithParam<Alike> { };

TEST_P(SimilarityPercent, IsTheSameBothWays)
{
    const auto& c = GetParam();
    EXPECT_EQ(suggestions::similarity_percent(c.a, c.b), c.percent);
    EXPECT_EQ(suggestions::similarity_percent(c.b, c.a), c.percent);
}

const std::string beginning(1500, 'x');

INSTANTIATE_TEST_SUITE_P(Table, SimilarityPercent,
    testing::Values(
        Alike { "equal", "Open", "Open", 100 },
        Alike { "equal_once_trimmed", " Open\r\n", "Open  ", 100 },
        Alike { "a_tab_is_not_blank", "Open\t", "Open", 88 },
        Alike { "capital_only", "Open", "open", 99 },
        Alike { "windows_1252_capital_only", "\xC9t\xE9", "\xE9t\xE9", 99 },
        Alike { "accents_only", "Fichiers vid\xE9o \xE0 copier", "Fichiers video a copier", 99 },
        Alike { "capital_accent_only", "\xC9t\xE9", "ete", 99 },
        Alike { "shortcut_moved", "_Open", "O_pen", 99 },
        Alike { "shortcut_marks_only", "_", "&", 99 },
        Alike { "dots_added", "Open", "Open...", 72 },
        Alike { "nothing_in_common", "abc", "xyz", 0 },
        Alike { "one_empty", "", "a", 0 },
        Alike { "order_counts", "ab", "ba", 50 },
        Alike { "rounded_down", "abcdefghijklmnopqrstuv", "abcdefghijklm123456789", 59 },
        Alike { "long_same_beginning_then_different", beginning + "a", beginning + "b", 99 },
        Alike { "long_same_beginning_other_length", beginning + std::string(1500, 'y'), beginning, 66 }),
    [](const auto& info) { return std::string(info.param.name); });

// The longest common subsequence by the textbook table, to check the
// bit-parallel one where carries cross its 64-bit words.
std::size_t common_length_by_table(const std::string& a, const std::string& b)
{
    std::vector<std::size_t> row(b.size() + 1, 0), previous(b.size() + 1, 0);
    for (char x : a) {
        std::swap(row, previous);
        for (std::size_t j = 1; j <= b.size(); ++j)
            row[j] = x == b[j - 1] ? previous[j - 1] + 1 : std::max(previous[j], row[j - 1]);
    }
    return row[b.size()];
}

std::string random_text(std::uint64_t& state, std::size_t length, int letters)
{
    std::string text;
    for (std::size_t k = 0; k < length; ++k) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        text.push_back(static_cast<char>('a' + (state >> 33) % static_cast<std::uint64_t>(letters)));
    }
    return text;
}

struct Lengths {
    std::size_t a, b;
    int letters;
};

class CommonSubsequence : public testing::TestWithParam<Lengths> { };

TEST_P(CommonSubsequence, HasTheLengthOfTheTextbookTable)
{
    std::uint64_t state = GetParam().a * 1000 + GetParam().b;
    for (int round = 0; round < 20; ++round) {
        const auto a = random_text(state, GetParam().a, GetParam().letters);
        const auto b = random_text(state, GetParam().b, GetParam().letters);
        ASSERT_EQ(suggestions::SubsequencePattern(a).common_length(b), common_length_by_table(a, b))
            << a << " / " << b;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, CommonSubsequence,
    testing::Values(Lengths { 1, 5, 2 }, Lengths { 63, 64, 3 }, Lengths { 64, 64, 2 }, Lengths { 65, 30, 2 },
        Lengths { 130, 200, 4 }, Lengths { 300, 129, 26 }, Lengths { 0, 10, 2 }));

// Where a carry has to run through a whole word of the pattern that holds
// no match, which random texts hardly ever make.
TEST(CommonSubsequence, CarriesThroughAWordWithoutMatch)
{
    const std::string pattern = std::string(63, 'b') + "c" + std::string(64, 'd') + "c" + std::string(64, 'd') + "c";
    for (const std::string other : { "c", "cc", "bcdc", "dcd", "cdcdc" })
        EXPECT_EQ(suggestions::SubsequencePattern(pattern).common_length(other), common_length_by_table(pattern, other))
            << other;
}

}
