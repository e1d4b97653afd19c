#include "suggestions/class_counts.h"
#include "suggestions/common_subsequence.h"
#include "suggestions/folded_text.h"
#include "suggestions/percent.h"
#include "suggestions/similar_wordings.h"
#include "text/blanks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using suggestions::SimilarWordings;
using suggestions::SUGGESTION_THRESHOLD;

constexpr std::size_t UNLIMITED = std::numeric_limits<std::size_t>::max() / 2;

using Found = std::vector<std::pair<std::size_t, int>>;

// What comparing the wording with every old wording gives: the at_most
// most similar at or above the threshold, best first, equal ones in order.
Found brute_force(const std::vector<std::string>& old_wordings, const std::string& wording, std::size_t at_most)
{
    Found all;
    for (std::size_t i = 0; i < old_wordings.size(); ++i) {
        const int percent = suggestions::similarity_percent(wording, old_wordings[i]);
        if (percent >= SUGGESTION_THRESHOLD)
            all.emplace_back(i, percent);
    }
    std::stable_sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    if (all.size() > at_most)
        all.resize(at_most);
    return all;
}

Found pairs(const std::vector<suggestions::Suggestion>& found)
{
    Found result;
    for (const auto& s : found)
        result.emplace_back(s.candidate, s.percent);
    return result;
}

std::vector<std::string_view> views(const std::vector<std::string>& texts)
{
    return { texts.begin(), texts.end() };
}

struct Random {
    std::uint64_t state;
    std::uint64_t below(std::uint64_t bound)
    {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return (state >> 33) % bound;
    }
};

// Wordings of a few words, some of them long, with near-copies of one
// another (a word changed, a capital, an accent, a shortcut mark, blanks
// at the ends) and exact repeats, so that many old wordings tie.
std::vector<std::string> random_wordings(Random& random, std::size_t count)
{
    static const std::vector<std::string> words { "file", "File", "folder", "open", "Open", "save", "the", "to",
        "d\xE9placer", "deplacer", "_Copy", "&Paste", "%s", "'", "...", "a", "b", "of", "selected", "items" };
    std::vector<std::string> wordings;
    while (wordings.size() < count) {
        if (!wordings.empty() && random.below(3) == 0) {
            auto copy = wordings[random.below(wordings.size())];
            switch (random.below(4)) {
            case 0: copy += " " + words[random.below(words.size())]; break;
            case 1: if (!copy.empty()) copy[random.below(copy.size())] = 'x'; break;
            case 2: copy = " " + copy + "  "; break;
            default: break; // the same again
            }
            wordings.push_back(copy);
            continue;
        }
        std::string wording;
        const auto length = random.below(10) == 0 ? 100 + random.below(300) : 1 + random.below(8);
        for (std::uint64_t k = 0; k < length; ++k)
            wording += (k ? " " : "") + words[random.below(words.size())];
        wordings.push_back(wording);
    }
    return wordings;
}

TEST(ExactSearch, GivesWhatComparingWithEveryOldWordingGives)
{
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        Random random { seed };
        const auto old_wordings = random_wordings(random, 400);
        const auto queries = random_wordings(random, 150);
        const SimilarWordings index(views(old_wordings));
        for (const auto& query : queries) {
            const auto found = index.most_similar(query, 3, UNLIMITED);
            ASSERT_FALSE(found.cut_short) << query;
            ASSERT_EQ(pairs(found.best), brute_force(old_wordings, query, 3)) << "seed " << seed << ": " << query;
        }
    }
}

// Small files as translators have them: the search of each wording as the
// report asks for it, with the budget the sizes give, is exact and whole.
TEST(ExactSearch, SmallRealLikeFilesAreSearchedWhole)
{
    const std::vector<std::string> old_wordings { "Failed to open file \"%s\"", "Failed to eject \"%s\"",
        "Failed to create empty file \"%s\": %s", "Failed to launch \"%s\"", "Failed to execute file \"%s\"",
        "_Open", "Open _With Other Application...", "Copy _Here", "Move _Here", "_Link Here",
        "Failed to rename \"%s\"", "Failed to create directory \"%s\"", "The folder could not be opened" };
    const std::vector<std::string> queries { "Failed to execute file \"%s\" (%s)", "Failed to open \"%s\"",
        "Open With Other _Application...", "Create _Folder...", "Copy H_ere", "The file could not be opened" };
    const SimilarWordings index(views(old_wordings));
    const auto each = index.most_similar_each(views(queries), 3);
    for (std::size_t k = 0; k < queries.size(); ++k) {
        EXPECT_FALSE(each[k].cut_short) << queries[k];
        EXPECT_EQ(pairs(each[k].best), brute_force(old_wordings, queries[k], 3)) << queries[k];
    }
}

// The bound that rules old wordings out is never below the similarity.
TEST(ExactSearch, BoundIsNeverBelowTheSimilarity)
{
    Random random { 99 };
    const auto texts = random_wordings(random, 600);
    std::string a, b;
    for (std::size_t k = 0; k + 1 < texts.size(); ++k) {
        const auto& x = texts[k];
        const auto& y = texts[random.below(texts.size())];
        const auto length_a = suggestions::fold_beginning_into(text::without_blanks(x), a, suggestions::COMPARED_LENGTH);
        const auto length_b = suggestions::fold_beginning_into(text::without_blanks(y), b, suggestions::COMPARED_LENGTH);
        const auto common = suggestions::common_at_most(suggestions::query_counts(a), suggestions::class_counts(b));
        const int exact = suggestions::similarity_percent(x, y);
        const int most = suggestions::percent_at_most(common, length_a, length_b);
        ASSERT_GE(most, exact) << x << " / " << y;
        for (int need = 0; need <= 101; ++need)
            ASSERT_EQ(suggestions::may_reach(common, length_a, length_b, need), most >= need) << x << " / " << y;
    }
}

// The window of lengths a search passes over is the lengths that the bound
// of the lengths lets through, none more, none less.
TEST(ExactSearch, LengthWindowIsWhatTheLengthsAllow)
{
    for (const std::size_t length : { 0u, 1u, 2u, 5u, 63u, 64u, 100u, 1023u, 1024u, 1025u, 2900u }) {
        for (const int need : { -1, 0, 1, 50, 72, 73, 98, 99, 100, 101 }) {
            const auto window = suggestions::lengths_that_may_reach(length, need);
            for (std::size_t other = 0; other <= 3 * length + 10; ++other)
                ASSERT_EQ(window.holds(other), suggestions::may_reach(suggestions::COMPARED_LENGTH, length, other, need))
                    << length << " and " << other << " for " << need;
            for (const std::size_t other : { 10000000u, 4294967295u })
                ASSERT_EQ(window.holds(other), suggestions::may_reach(suggestions::COMPARED_LENGTH, length, other, need))
                    << length << " and " << other << " for " << need;
        }
    }
}

// A comparison that stops once the length cannot reach what is asked for
// gives the exact length whenever that reaches it, and otherwise a length
// below it and never below the exact one: its bound is never wrong.
TEST(ExactSearch, ComparisonStoppedEarlyIsExactWhereItMatters)
{
    Random random { 31 };
    const auto texts = random_wordings(random, 300);
    std::string a, b;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        const auto& x = texts[k];
        const auto& y = k % 3 == 0 ? texts[random.below(texts.size())] : texts[(k + 1) % texts.size()];
        suggestions::fold_beginning_into(x, a, suggestions::COMPARED_LENGTH);
        const auto length_b = suggestions::fold_beginning_into(y, b, suggestions::COMPARED_LENGTH);
        const suggestions::SubsequencePattern pattern(a);
        const auto exact = pattern.common_length(b);
        for (std::size_t at_least = 0; at_least <= a.size() + 2; ++at_least) {
            std::size_t taken = 0;
            const auto found = pattern.common_length_folding(y, { at_least, length_b, &taken });
            if (exact >= at_least) {
                ASSERT_EQ(found, exact) << x << " / " << y << " at least " << at_least;
                ASSERT_EQ(taken, b.size()) << x << " / " << y;
            } else {
                ASSERT_LT(found, at_least) << x << " / " << y;
                ASSERT_GE(found, exact) << x << " / " << y;
            }
        }
    }
}

// More bytes of one class than a count holds: the counts kept still bound
// the common part.
TEST(ExactSearch, BoundHoldsBeyondTheCountsKept)
{
    const std::string many_a(700, 'a');
    for (const auto& [x, y] : std::vector<std::pair<std::string, std::string>> {
             { many_a, many_a + "b" }, { many_a, std::string(300, 'a') }, { std::string(300, 'a'), many_a } }) {
        std::string a, b;
        const auto length_a = suggestions::fold_beginning_into(x, a, suggestions::COMPARED_LENGTH);
        const auto length_b = suggestions::fold_beginning_into(y, b, suggestions::COMPARED_LENGTH);
        const auto common = suggestions::common_at_most(suggestions::query_counts(a), suggestions::class_counts(b));
        EXPECT_GE(common, suggestions::SubsequencePattern(a).common_length(b));
        EXPECT_GE(suggestions::percent_at_most(common, length_a, length_b), suggestions::similarity_percent(x, y));
    }
}

// Old files of as many near-copies as the search takes in each of its
// forms, one less and one more: the ones compared first, the list entries
// read, then the others weighed.
class ListsAtTheirEdges : public testing::TestWithParam<std::size_t> { };

TEST_P(ListsAtTheirEdges, GiveWhatComparingWithEveryOldWordingGives)
{
    std::vector<std::string> old_wordings;
    for (std::size_t k = 0; k < GetParam(); ++k)
        old_wordings.push_back("Copy the selected files to folder " + std::to_string(k % 7) + (k % 3 ? " now" : ""));
    old_wordings.push_back("Copy the selected file to the folder");
    const SimilarWordings index(views(old_wordings));
    for (const std::string query : { "Copy the selected file to the folder now", "Copy the selected files to folder",
             "copy selected files", "Copy" }) {
        const auto found = index.most_similar(query, 3, UNLIMITED);
        EXPECT_FALSE(found.cut_short) << query;
        EXPECT_EQ(pairs(found.best), brute_force(old_wordings, query, 3)) << query;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ListsAtTheirEdges, testing::Values(0, 1, 15, 16, 17, 63, 64, 65, 1023, 1024, 1025));

// Whatever its budget, a search that does not say it was cut short gives
// what comparing with every old wording gives, and one cut short gives
// nothing better; with no budget at all, every search is cut short.
TEST(ExactSearch, ASearchNotCutShortIsExactWhateverItsBudget)
{
    Random random { 7 };
    const auto old_wordings = random_wordings(random, 500);
    const SimilarWordings index(views(old_wordings));
    std::size_t cut = 0, whole = 0;
    for (const auto& query : random_wordings(random, 60)) {
        const auto exact = brute_force(old_wordings, query, 3);
        const auto unlimited = index.most_similar(query, 3, UNLIMITED);
        ASSERT_FALSE(unlimited.cut_short);
        for (const std::size_t budget : { std::size_t { 0 }, std::size_t { 1 }, unlimited.work / 8, unlimited.work / 2,
                 unlimited.work - 1, unlimited.work, 2 * unlimited.work, 100 * unlimited.work }) {
            const auto found = index.most_similar(query, 3, budget);
            EXPECT_LE(found.work, budget + 1 + suggestions::COMPARED_LENGTH * 17) << query;
            if (budget == 0) {
                EXPECT_TRUE(found.cut_short) << query;
            }
            if (!found.cut_short) {
                EXPECT_EQ(pairs(found.best), exact) << query << " with " << budget;
                ++whole;
                continue;
            }
            ++cut;
            ASSERT_LE(found.best.size(), exact.size()) << query;
            for (std::size_t k = 0; k < found.best.size(); ++k)
                EXPECT_LE(found.best[k].percent, exact[k].second) << query;
        }
    }
    EXPECT_GT(cut, 0u);
    EXPECT_GT(whole, 0u);
}

// At the threshold's edge the search shows what the similarity reaches,
// worked out by hand: 72 and 73 (see similarity_test.cpp).
TEST(ExactSearch, ShowsNothingRoundedDownBelowTheThreshold)
{
    const std::vector<std::string> old_wordings { "Failed to launch operation" };
    const SimilarWordings index(views(old_wordings));
    EXPECT_EQ(pairs(index.most_similar("Failed to redo operation '%s'").best), Found {});
    std::string letters;
    for (int k = 0; k < 128; ++k)
        letters.push_back(static_cast<char>('a' + k % 26));
    const std::vector<std::string> beginnings { letters.substr(0, 73) };
    const SimilarWordings beginning_index(views(beginnings));
    EXPECT_EQ(pairs(beginning_index.most_similar(letters.substr(0, 127)).best), (Found { { 0, 73 } }));
    EXPECT_EQ(pairs(beginning_index.most_similar(letters).best), Found {});
}

}
