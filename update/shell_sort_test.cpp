#include "update/shell_sort.h"

#include "reference/shell_sort_as_written.h"

#include "update/wording_ranks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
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
    reference::shell_sort_as_written(literal);
    reference::shell_sort_by_ranks(fast);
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
    reference::shell_sort_as_written(entries);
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
    reference::shell_sort_as_written(three);
    EXPECT_EQ(line_numbers(three), (std::vector<std::int32_t> { 1, 3, 5 }));

    // Not stable: the gap-2 pass carries the second "b" (line 7) ahead of
    // the first (line 1).
    const std::vector<std::string> mixed_wordings { "b", "c", "a", "b" };
    auto mixed = entries_of(mixed_wordings);
    reference::shell_sort_as_written(mixed);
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

// The permutation of the sort as written for wordings that sort as the
// given ranks do: each rank written as eight digits.
std::vector<std::uint32_t> literal_order(const std::vector<std::uint32_t>& ranks)
{
    std::vector<std::string> wordings;
    for (const auto rank : ranks) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%08u", rank);
        wordings.emplace_back(digits);
    }
    std::vector<LIBELLE_NUMERO_LIGNE> entries;
    for (std::size_t k = 0; k < wordings.size(); ++k)
        entries.push_back({ wordings[k], static_cast<std::int32_t>(k) });
    reference::shell_sort_as_written(entries);
    std::vector<std::uint32_t> order;
    for (const auto& entry : entries)
        order.push_back(static_cast<std::uint32_t>(entry.NUMERO_LIGNE));
    return order;
}

// Ranks as wording_ranks makes them: the distinct values numbered from 0
// in order.
std::vector<std::uint32_t> dense(std::vector<std::uint32_t> values)
{
    auto distinct = values;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    for (auto& value : values)
        value = static_cast<std::uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), value) - distinct.begin());
    return values;
}

// Every kind of pass on every size class: the first pass of pairs (with
// a chain of three when the size is odd), merges of chains of odd and even
// lengths, the counting passes reading layouts whose first chains are one
// key longer, and the last pass of gap 1 both as a merge and by counting.
// Many equal ranks make each pass keep the order the passes before it left;
// the interleaved halves are the input that carries keys farthest.
TEST(ShellSortByRanks, GivesThePermutationOfTheSortAsWrittenForEveryPassKind)
{
    std::mt19937 random(7);
    auto below = [&](std::uint32_t bound) { return std::uniform_int_distribution<std::uint32_t>(0, bound - 1)(random); };
    const std::vector<std::pair<const char*, std::function<std::uint32_t(std::uint32_t, std::uint32_t)>>> patterns {
        { "all equal", [](std::uint32_t, std::uint32_t) { return 0u; } },
        { "two values", [&](std::uint32_t, std::uint32_t) { return below(2); } },
        { "many equal", [&](std::uint32_t, std::uint32_t size) { return below(size / 8 + 1); } },
        { "few equal", [&](std::uint32_t, std::uint32_t size) { return below(4 * size); } },
        { "ascending with repeats", [](std::uint32_t k, std::uint32_t) { return k / 3; } },
        { "descending with repeats", [](std::uint32_t k, std::uint32_t size) { return (size - k) / 3; } },
        { "interleaved halves with repeats",
            [](std::uint32_t k, std::uint32_t size) { return k % 2 == 1 ? k / 4 : size + k / 4; } },
        { "sawtooth", [](std::uint32_t k, std::uint32_t) { return k % 7; } },
    };
    for (const std::uint32_t size : { 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 11u, 12u, 13u, 24u, 25u, 31u, 33u, 63u, 64u, 97u,
             100u, 101u, 390u, 391u, 1000u, 1001u, 4095u, 4096u, 4097u, 9998u, 12289u })
        for (const auto& [name, value] : patterns) {
            std::vector<std::uint32_t> values;
            for (std::uint32_t k = 0; k < size; ++k)
                values.push_back(value(k, size));
            const auto ranks = dense(values);
            SCOPED_TRACE(std::string(name) + ", size " + std::to_string(size));
            ASSERT_EQ(update::shell_sort_order_by_passes(ranks), literal_order(ranks));
        }
}

// Up to 2^16 entries the keys are of 32 bits, beyond of 64: both sides of
// that bound, with many equal ranks and with nearly none. (The ordered
// patterns would make the sort as written take quadratic time here.)
TEST(ShellSortByRanks, GivesThePermutationOfTheSortAsWrittenOnBothSidesOfTheNarrowKeys)
{
    std::mt19937 random(16);
    for (const std::uint32_t size : { 65536u, 65537u })
        for (const std::uint32_t values : { size / 64, 4 * size }) {
            std::vector<std::uint32_t> drawn;
            for (std::uint32_t k = 0; k < size; ++k)
                drawn.push_back(std::uniform_int_distribution<std::uint32_t>(0, values - 1)(random));
            const auto ranks = dense(drawn);
            SCOPED_TRACE("size " + std::to_string(size) + ", values " + std::to_string(values));
            ASSERT_EQ(update::shell_sort_order_by_passes(ranks), literal_order(ranks));
        }
}

}
