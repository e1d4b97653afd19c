#include "update/shell_sort.h"

#include "update/wording_ranks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using update::LIBELLE_NUMERO_LIGNE;

// The entries view the wordings, which must outlive them.
std::vector<LIBELLE_NUMERO_LIGNE> entries_of(const std::vector<std::string>& wordings)
{
    std::vector<LIBELLE_NUMERO_LIGNE> entries;
    for (std::size_t k = 0; k < wordings.size(); ++k)
        entries.push_back({ wordings[k], static_cast<std::int32_t>(2 * k + 1) });
    return entries;
}
std::vector<LIBELLE_NUMERO_LIGNE> entries_of(const std::vector<std::string>&& wordings) = delete;

std::vector<std::int32_t> line_numbers(const std::vector<LIBELLE_NUMERO_LIGNE>& entries)
{
    std::vector<std::int32_t> numbers;
    for (const auto& entry : entries)
        numbers.push_back(entry.NUMERO_LIGNE);
    return numbers;
}

void expect_same_permutation(const std::vector<std::string>& wordings)
{
    auto literal = entries_of(wordings);
    auto fast = entries_of(wordings);
    update::shell_sort_as_written(literal);
    update::shell_sort_by_ranks(fast);
    ASSERT_EQ(line_numbers(fast), line_numbers(literal));
    // Both paths of the fast sort, the shortcut for distinct wordings
    // included.
    const std::vector<std::string_view> views(wordings.begin(), wordings.end());
    const auto ranks = update::wording_ranks(views);
    ASSERT_EQ(update::shell_sort_order(ranks), update::shell_sort_order_by_passes(ranks));
    ASSERT_TRUE(std::is_sorted(literal.begin(), literal.end(),
        [](const auto& a, const auto& b) { return a.LIBELLE < b.LIBELLE; }));
}

TEST(ShellSort, OrdersBytesUnsignedWithPrefixesFirst)
{
    const std::vector<std::string> wordings { "b", "\xE9t\xE9", "a", "ab", "A", "open", "Open" };
    auto entries = entries_of(wordings);
    update::shell_sort_as_written(entries);
    std::vector<std::string> sorted;
    for (const auto& entry : entries)
        sorted.emplace_back(entry.LIBELLE);
    EXPECT_EQ(sorted, (std::vector<std::string> { "A", "Open", "a", "ab", "b", "open", "\xE9t\xE9" }));
}

TEST(ShellSort, DuplicatesEndInTheOrderTheGapsLeave)
{
    // Three equal wordings: the gap-1 pass never swaps equals, so the first
    // pass (gap 1 for three entries) keeps lines 1, 3, 5 in place.
    const std::vector<std::string> three_a { "A", "A", "A" };
    auto three = entries_of(three_a);
    update::shell_sort_as_written(three);
    EXPECT_EQ(line_numbers(three), (std::vector<std::int32_t> { 1, 3, 5 }));

    // Not stable: the gap-2 pass carries the second "b" (line 7) ahead of
    // the first (line 1).
    const std::vector<std::string> mixed_wordings { "b", "c", "a", "b" };
    auto mixed = entries_of(mixed_wordings);
    update::shell_sort_as_written(mixed);
    EXPECT_EQ(line_numbers(mixed), (std::vector<std::int32_t> { 5, 7, 1, 3 }));
}

TEST(ShellSortByRanks, GivesTheSamePermutationOnRandomInputs)
{
    std::mt19937 random(20140220);
    for (int round = 0; round < 400; ++round) {
        const auto size = std::uniform_int_distribution<int>(0, round < 300 ? 40 : 3000)(random);
        // Alphabets from 1 letter (all equal) to 26, lengths 0 to 3: from
        // all duplicates to nearly all distinct.
        const auto letters = std::uniform_int_distribution<int>(1, 26)(random);
        const auto longest = std::uniform_int_distribution<int>(1, 3)(random);
        std::vector<std::string> wordings;
        for (int k = 0; k < size; ++k) {
            std::string wording;
            const auto length = std::uniform_int_distribution<int>(1, longest)(random);
            for (int c = 0; c < length; ++c)
                wording += static_cast<char>('a' + std::uniform_int_distribution<int>(0, letters - 1)(random));
            wordings.push_back(wording);
        }
        SCOPED_TRACE("round " + std::to_string(round));
        expect_same_permutation(wordings);
    }
}

TEST(ShellSortByRanks, GivesTheSamePermutationOnOrderedAndInterleavedInputs)
{
    for (const int size : { 2, 3, 17, 1024, 4096, 5000 }) {
        std::vector<std::string> ascending, descending, interleaved;
        for (int k = 0; k < size; ++k) {
            ascending.push_back(std::to_string(100000 + k));
            descending.push_back(std::to_string(200000 - k));
            // The smaller half on odd positions, the larger on even ones.
            interleaved.push_back(std::to_string(k % 2 == 0 ? 100000 + k / 2 : 200000 + k / 2));
        }
        expect_same_permutation(ascending);
        expect_same_permutation(descending);
        expect_same_permutation(interleaved);
    }
}

// For 12 * 2^k entries every gap down to 3 is a multiple of 3, so the pass
// of gap 3 leaves three sorted chains, and the last pass must carry each
// key of the third chain past most of the other two: a pass far from
// order, where an insertion would make many moves. Values taken from
// overlapping ranges repeat within and across chains, so that the pass
// must keep equal wordings in the order the passes before it left them.
TEST(ShellSortByRanks, GivesTheSamePermutationWhenTheLastPassFallsBackToMerging)
{
    std::mt19937 random(12);
    for (int k = 2; k <= 8; ++k)
        for (int extra : { 0, 1, 2 }) {
            const int size = 12 * (1 << k) + extra;
            const int range = std::max(4, size / 8);
            std::vector<std::string> wordings;
            for (int position = 0; position < size; ++position) {
                const int low = (2 - position % 3) * range / 2;
                wordings.push_back(std::to_string(100000 + low + std::uniform_int_distribution<int>(0, range - 1)(random)));
            }
            SCOPED_TRACE("size " + std::to_string(size));
            expect_same_permutation(wordings);
        }
}

}
