#include "suggestions/common_subsequence.h"
#include "suggestions/similar_wordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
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

// Values worked out by hand, not by the code: the folded lengths, the bytes
// in common, 200 x common / (sum of the compared lengths), rounded down.
const std::string letters_127 = [] {
    std::string text;
    for (int k = 0; k < 127; ++k)
        text.push_back(static_cast<char>('a' + k % 26));
    return text;
}();

INSTANTIATE_TEST_SUITE_P(ByHand, SimilarityPercent,
    testing::Values(
        // 29 and 26 folded bytes, "failed to " and " operation" in common:
        // 20, 4000 / 55 = 72.7, so 72.
        Alike { "rounded_down_below_the_threshold", "Failed to redo operation '%s'", "Failed to launch operation", 72 },
        // A beginning of 73 bytes of one of 127: 14600 / 200 = 73 exactly;
        // of one of 128: 14600 / 201 = 72.6.
        Alike { "prefix_at_the_threshold", letters_127.substr(0, 73), letters_127, 73 },
        Alike { "prefix_just_below_the_threshold", letters_127.substr(0, 73), letters_127 + "a", 72 },
        // 1200 and 1100 bytes: 1024 of each compared, all in common, but
        // the lengths allow 220000 / 2300 = 95.6.
        Alike { "both_longer_than_compared", std::string(1200, 'x'), std::string(1100, 'x'), 95 },
        // 1100 x against 100 y then 1000 x: of the compared 1024 + 1024,
        // 924 in common, 184800 / 2048 = 90.2.
        Alike { "junk_pushes_the_common_part_out", std::string(1100, 'x'), std::string(100, 'y') + std::string(1000, 'x'), 90 }),
    [](const auto& info) { return std::string(info.param.name); });

// Each accented letter of Windows-1252 against its plain letter: equal once
// folded, so 99; against another letter, 4 of 5 bytes in common, so 80.
struct Accented {
    unsigned char byte;
    char plain;
};

class AccentedLetter : public testing::TestWithParam<Accented> { };

TEST_P(AccentedLetter, FoldsToItsPlainLetter)
{
    const auto [byte, plain] = GetParam();
    const auto with = [](char middle) { return std::string("ab") + middle + "cd"; };
    EXPECT_EQ(suggestions::similarity_percent(with(static_cast<char>(byte)), with(plain)), 99);
    EXPECT_EQ(suggestions::similarity_percent(with(static_cast<char>(byte)), with(plain == 'z' ? 'y' : 'z')), 80);
}

INSTANTIATE_TEST_SUITE_P(Table, AccentedLetter,
    testing::Values(Accented { 0xC0, 'a' }, Accented { 0xC1, 'a' }, Accented { 0xC2, 'a' }, Accented { 0xC3, 'a' },
        Accented { 0xC4, 'a' }, Accented { 0xC5, 'a' }, Accented { 0xE0, 'a' }, Accented { 0xE1, 'a' },
        Accented { 0xE2, 'a' }, Accented { 0xE3, 'a' }, Accented { 0xE4, 'a' }, Accented { 0xE5, 'a' },
        Accented { 0xC7, 'c' }, Accented { 0xE7, 'c' },
        Accented { 0xC8, 'e' }, Accented { 0xC9, 'e' }, Accented { 0xCA, 'e' }, Accented { 0xCB, 'e' },
        Accented { 0xE8, 'e' }, Accented { 0xE9, 'e' }, Accented { 0xEA, 'e' }, Accented { 0xEB, 'e' },
        Accented { 0xCC, 'i' }, Accented { 0xCD, 'i' }, Accented { 0xCE, 'i' }, Accented { 0xCF, 'i' },
        Accented { 0xEC, 'i' }, Accented { 0xED, 'i' }, Accented { 0xEE, 'i' }, Accented { 0xEF, 'i' },
        Accented { 0xD1, 'n' }, Accented { 0xF1, 'n' },
        Accented { 0xD2, 'o' }, Accented { 0xD3, 'o' }, Accented { 0xD4, 'o' }, Accented { 0xD5, 'o' },
        Accented { 0xD6, 'o' }, Accented { 0xD8, 'o' }, Accented { 0xF2, 'o' }, Accented { 0xF3, 'o' },
        Accented { 0xF4, 'o' }, Accented { 0xF5, 'o' }, Accented { 0xF6, 'o' }, Accented { 0xF8, 'o' },
        Accented { 0xD9, 'u' }, Accented { 0xDA, 'u' }, Accented { 0xDB, 'u' }, Accented { 0xDC, 'u' },
        Accented { 0xF9, 'u' }, Accented { 0xFA, 'u' }, Accented { 0xFB, 'u' }, Accented { 0xFC, 'u' },
        Accented { 0xDD, 'y' }, Accented { 0xFD, 'y' }, Accented { 0xFF, 'y' }, Accented { 0x9F, 'y' },
        Accented { 0x8A, 's' }, Accented { 0x9A, 's' }, Accented { 0x8E, 'z' }, Accented { 0x9E, 'z' }),
    [](const auto& info) {
        char name[16];
        std::snprintf(name, sizeof name, "byte_%02X", info.param.byte);
        return std::string(name);
    });

// The letters that have no plain one fold only their capital.
INSTANTIATE_TEST_SUITE_P(CapitalsOnly, SimilarityPercent,
    testing::Values(Alike { "ae", "ab\xC6" "cd", "ab\xE6" "cd", 99 }, Alike { "oe", "ab\x8C" "cd", "ab\x9C" "cd", 99 },
        Alike { "eth", "ab\xD0" "cd", "ab\xF0" "cd", 99 }, Alike { "thorn", "ab\xDE" "cd", "ab\xFE" "cd", 99 },
        Alike { "ae_is_not_a", "ab\xE6" "cd", "abacd", 80 }),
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

// One pattern prepared for text after text, longer and shorter, across
// the sizes of its words: nothing of a text before stays in it.
TEST(CommonSubsequence, PreparedAgainKeepsNothingOfTheTextBefore)
{
    std::uint64_t state = 12345;
    suggestions::SubsequencePattern pattern;
    for (const std::size_t length : { 200, 10, 130, 64, 65, 1, 0, 300, 63, 129 }) {
        const auto text = random_text(state, length, 5);
        const auto other = random_text(state, 150, 5);
        pattern.assign(text);
        ASSERT_EQ(pattern.common_length(other), common_length_by_table(text, other)) << length;
    }
}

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
