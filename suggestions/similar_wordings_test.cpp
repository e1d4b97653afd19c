/*
 * Tests that an index built over old wordings gives the suggestions that comparing a query with
 * each wording would give. Tables of cases bury one wording among hundreds or thousands of
 * lookalikes, and small helpers build these lists and reduce results to pairs of position and
 * percent, so that one equality checks content and order together. The single tests then pin the
 * order of equal percents, the limit, the threshold, the comparison budget and the agreement
 * between asking for many queries at once and one by one.
 */
#include "suggestions/common_subsequence.h"
#include "suggestions/similar_wordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using suggestions::SimilarWordings;
using suggestions::Suggestion;

// The views point into the strings of texts, which must therefore outlive their use. The tests
// pass named vectors or the parameter's own, never a temporary list of strings.
std::vector<std::string_view> views(const std::vector<std::string>& texts)
{
    return { texts.begin(), texts.end() };
}

std::vector<std::pair<std::size_t, int>> pairs(const std::vector<Suggestion>& found)
{
    std::vector<std::pair<std::size_t, int>> result;
    for (const auto& s : found)
        result.emplace_back(s.candidate, s.percent);
    return result;
}

// For searches expected to run to their end: a result cut short by its budget is reported as a
// failure, yet its pairs are still returned and compared.
std::vector<std::pair<std::size_t, int>> pairs(const suggestions::MostSimilar& found)
{
    EXPECT_FALSE(found.cut_short);
    return pairs(found.best);
}

// An old file where the best wording for the query hides among many that
// share its words: the index must still hand it to the exact comparison.
struct Hidden {
    // Becomes part of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores.
    const char* name;
    std::vector<std::string> old_wordings;
    std::string query;
};

std::vector<std::string> numbered(const std::string& before, const std::string& after, int count)
{
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k)
        texts.push_back(before + std::to_string(k) + after);
    return texts;
}

// Puts best before position at, which may be at most texts.size(). The tests don't take at as the
// answer: the expected position comes from comparing the query with the whole list.
std::vector<std::string> with(std::vector<std::string> texts, std::size_t at, const std::string& best)
{
    texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(at), best);
    return texts;
}

class FilterKeepsTheBest : public testing::TestWithParam<Hidden> { };

TEST_P(FilterKeepsTheBest, SameAsComparingWithEveryOldWording)
{
    const auto& c = GetParam();
    std::size_t best = 0;
    // Below any percent, so the first wording is taken even at 0.
    int best_percent = -1;
    for (std::size_t i = 0; i < c.old_wordings.size(); ++i) {
        const int percent = suggestions::similarity_percent(c.query, c.old_wordings[i]);
        // Strictly greater keeps the earliest of equal wordings, the same one the index must put
        // first.
        if (percent > best_percent) {
            best = i;
            best_percent = percent;
        }
    }
    // The index leaves out what is below the threshold, so without this a badly chosen case would
    // look like a wording lost by the index.
    ASSERT_GE(best_percent, suggestions::SUGGESTION_THRESHOLD) << "the case needs a wording to show";
    const SimilarWordings index(views(c.old_wordings));
    const auto found = index.most_similar(c.query, 1).best;
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].candidate, best) << c.old_wordings[found[0].candidate] << " instead of " << c.old_wordings[best];
    EXPECT_EQ(found[0].percent, best_percent);
}

// 2210 bytes: ten pieces of 36 and fifty of 37. That is well over COMPARED_LENGTH, and a substr
// that asks for more, such as 2500, just gives it whole.
const std::string paragraph = [] {
    std::string text;
    for (int k = 0; k < 60; ++k)
        text += "the file " + std::to_string(k) + " is copied to the folder, ";
    return text;
}();

INSTANTIATE_TEST_SUITE_P(Table, FilterKeepsTheBest,
    testing::Values(
        Hidden { "capitals_among_the_same_words",
            with(numbered("Delete the selected file ", "", 3000), 1700, "Rename the selected file"),
            "Rename the Selected File" },
        Hidden { "short_label_inside_many_longer_ones", with(numbered("Reopen tab ", "", 3000), 2999, "_Open:"),
            "Open" },
        Hidden { "its_rarest_trigrams_changed", with(numbered("Copy the files to the folder ", "", 3000), 5,
            "Copy the files to the folder QXZJ"), "Copy the files to the folder" },
        Hidden { "a_word_inserted_among_lookalikes",
            with(numbered("Move ", " items to the trash now", 3000), 2000, "Move the items to the trash"),
            "Move the selected items to the trash" },
        Hidden { "one_letter_wordings", with(numbered("", "", 3000), 10, "x"), "X" },
        Hidden { "long_paragraph_one_word_changed",
            with(numbered(paragraph.substr(0, 900), "", 300), 150, paragraph), "The" + paragraph.substr(3, 1200) },
        Hidden { "accelerator_and_colon", with(numbered("_Name ", ":", 3000), 42, "_Name:"), "Na_me" },
        // Only the first COMPARED_LENGTH bytes of each count: the old
        // wording's junk pushes part of what they share past that limit.
        Hidden { "long_wordings_compared_on_their_beginnings",
            with(numbered("Copy ", " files", 300), 100, std::string(200, '~') + paragraph.substr(0, 1100)),
            paragraph.substr(0, 1100) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MostSimilar, EqualPercentsComeInTheOldFilesOrderAndAtMostLimitsThem)
{
    const std::vector<std::string> old_wordings { "Open File", "Save", "open file", "Open Files", "OPEN FILE",
        "Open fil" };
    const SimilarWordings index(views(old_wordings));
    using Found = std::vector<std::pair<std::size_t, int>>;
    // The three that differ only by capitals get 99. "Open Files" shares 9 bytes of 9 and 10, 1800
    // / 19 = 94.7, and "Open fil" 8 of 9 and 8, 1600 / 17 = 94.1; both round down to 94, so
    // position decides between them.
    EXPECT_EQ(pairs(index.most_similar("open File", 10)), (Found { { 0, 99 }, { 2, 99 }, { 4, 99 }, { 3, 94 }, { 5, 94 } }));
    EXPECT_EQ(pairs(index.most_similar("open File")), (Found { { 0, 99 }, { 2, 99 }, { 4, 99 } }));
    EXPECT_EQ(pairs(index.most_similar("open File", 2)), (Found { { 0, 99 }, { 2, 99 } }));
    EXPECT_EQ(pairs(index.most_similar("open File", 0)), Found {});
    EXPECT_EQ(pairs(index.most_similar("Open File", 1)), (Found { { 0, 100 } }));
    // The same wordings the other way round: the order follows the file.
    const std::vector<std::string> reversed(old_wordings.rbegin(), old_wordings.rend());
    const SimilarWordings reversed_index(views(reversed));
    EXPECT_EQ(pairs(reversed_index.most_similar("open File", 4)), (Found { { 1, 99 }, { 3, 99 }, { 5, 99 }, { 0, 94 } }));
}

// An old wording that is exactly `percent` similar to query: a beginning of
// it, then bytes it does not hold.
std::string at_percent(const std::string& query, int percent)
{
    // Tries the shortest beginnings first. With a query of 50 bytes, 73 is met by its first 29
    // alone, 5800 / 79 = 73.4, and 72 by the same 29 and one '~', 5800 / 80 = 72.5.
    for (std::size_t common = 1; common <= query.size(); ++common)
        for (std::size_t extra = 0; extra <= query.size(); ++extra) {
            const auto old_wording = query.substr(0, common) + std::string(extra, '~');
            if (suggestions::similarity_percent(query, old_wording) == percent)
                return old_wording;
        }
    // A fatal assertion can't be used in a function that returns a value, so the failure is
    // recorded and an empty wording returned.
    ADD_FAILURE() << "no wording at " << percent;
    return {};
}

TEST(MostSimilar, ShowsWhatReachesTheThresholdAndNothingBelow)
{
    const std::string query = "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJKLMN";
    const int threshold = suggestions::SUGGESTION_THRESHOLD;
    // Listed from worst to best, so the expected result also shows that percent goes before
    // position. The limit of 3 has room for all, so only the threshold can drop the first.
    const std::vector<std::string> old_wordings { at_percent(query, threshold - 1), at_percent(query, threshold),
        at_percent(query, threshold + 1) };
    const SimilarWordings index(views(old_wordings));
    EXPECT_EQ(pairs(index.most_similar(query, 3)),
        (std::vector<std::pair<std::size_t, int>> { { 2, threshold + 1 }, { 1, threshold } }));
}

TEST(MostSimilar, AWordingWithARunOfApostrophesFindsItselfAtOneHundred)
{
    const std::vector<std::string> old_wordings { "Don't save", "Don''t save", "Do not save" };
    const SimilarWordings index(views(old_wordings));
    const auto found = index.most_similar("Don''t save", 3).best;
    ASSERT_FALSE(found.empty());
    // Only the first result is pinned, since the limit lets near wordings follow it. Just the
    // wording equal to the query can have 100.
    EXPECT_EQ(pairs({ found[0] }), (std::vector<std::pair<std::size_t, int>> { { 1, 100 } }));
}

// An old wording of the wording's very folded form (a capital, an accent,
// a shortcut mark apart), listed after thousands that share its keys, is
// the first one compared: a budget of one comparison finds it.
struct SameFolded {
    const char* name;
    std::string twin;
    std::string query;
};

class SameFoldedForm : public testing::TestWithParam<SameFolded> { };

TEST_P(SameFoldedForm, IsFoundWithABudgetOfOneComparison)
{
    const auto& c = GetParam();
    // Each lookalike is the query with its last byte replaced by a number, so it shares nearly all
    // its trigrams.
    auto old_wordings = numbered(c.query.substr(0, c.query.size() - 1), "", 3000);
    old_wordings.push_back(c.twin);
    const SimilarWordings index(views(old_wordings));
    const std::size_t compared = std::min(c.query.size(), suggestions::COMPARED_LENGTH);
    // The budget grows with the query's bytes times the 64-byte words they fill, rounded up: 37
    // bytes give 64 + 1 * 37 = 101, and a query cut to 1024 gives 64 + 16 * 1024 = 16448. In the
    // long case lookalikes reach 99 too and stand earlier in the list, so a larger budget could
    // put one of them first.
    const auto found = index.most_similar(c.query, 3, 64 + (compared + 63) / 64 * compared);
    ASSERT_FALSE(found.best.empty());
    EXPECT_EQ(found.best[0].candidate, old_wordings.size() - 1) << old_wordings[found.best[0].candidate];
    // Equal folded forms of differing texts stop at 99.
    EXPECT_EQ(found.best[0].percent, 99);
}

// A hex escape takes in every hex digit after it, so an accented byte followed by a letter from a
// to f would need the string split there.
INSTANTIATE_TEST_SUITE_P(Table, SameFoldedForm,
    testing::Values(SameFolded { "capitals", "copy THE selected files to the folder", "Copy the selected files to the folder" },
        SameFolded { "accents", "D\xC9placer le fichier s\xE9lectionn\xE9", "d\xE9placer le fichier selectionne" },
        SameFolded { "shortcut_marks", "_Open the selected &file", "Open the selected file" },
        SameFolded { "blanks_at_the_ends", "  Save all the open files ", "save All the open files" },
        SameFolded { "longer_than_the_lengths_started", "A" + paragraph.substr(0, 2500), "a" + paragraph.substr(0, 2500) }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MostSimilarEach, GivesWhatEachWordingGivesAlone)
{
    std::vector<std::string> old_wordings = numbered("Delete file ", " now", 2000);
    // Empty texts on both sides, and a query unlike the rest, check that results stay in step with
    // their queries even when there is little or nothing to find.
    old_wordings.push_back("");
    std::vector<std::string> queries = numbered("delete File ", "", 500);
    queries.push_back("");
    queries.push_back("nothing like it");
    const SimilarWordings index(views(old_wordings));
    const auto each = index.most_similar_each(views(queries), 2);
    ASSERT_EQ(each.size(), queries.size());
    for (std::size_t k = 0; k < queries.size(); ++k)
    {
        // The lone search gets the budget each query has in the joint call. With another budget it
        // might stop elsewhere, and best or cut_short could differ for that reason alone.
        const auto alone = index.most_similar(queries[k], 2, index.budget_of_each(views(queries)));
        ASSERT_EQ(pairs(each[k].best), pairs(alone.best)) << queries[k];
        ASSERT_EQ(each[k].cut_short, alone.cut_short) << queries[k];
    }
}

}
