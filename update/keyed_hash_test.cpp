/*
 * Checks the hash against known values, then checks the table of wording runs that is keyed with
 * it. The first part uses the two-and-four-round form; the second compares each run with one found
 * by binary search in the sorted ranks, under fixed and drawn keys alike.
 */
#include "update/keyed_hash.h"

#include "update/wording_ranks.h"
#include "update/wording_runs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

using update::HashKey;

// The published vectors of the two-and-four-round form, key bytes 0 to 15,
// message bytes 0 to length - 1: the lengths either side of a whole word
// cover the last, partial word.
TEST(KeyedHash, GivesThePublishedValuesOfItsFourRoundForm)
{
    const HashKey key { 0x0706050403020100u, 0x0F0E0D0C0B0A0908u };
    struct Vector {
        std::size_t length;
        std::uint64_t hash;
    };
    // Length 7 has no whole word, 8 has one and nothing left over, and 15 has one and the longest
    // possible remainder.
    const std::vector<Vector> vectors { { 0, 0x726FDB47DD0E0E31u }, { 1, 0x74F839C593DC67FDu },
        { 7, 0xAB0200F58B01D137u }, { 8, 0x93F5F5799A932462u }, { 15, 0xA129CA6149BE45E5u },
        { 16, 0x3F2ACC7F57C29BDBu } };
    std::string message(16, '\0');
    std::iota(message.begin(), message.end(), '\0');
    for (const auto& vector : vectors)
        EXPECT_EQ((update::keyed_hash<2, 4>(key, std::string_view(message).substr(0, vector.length))), vector.hash)
            << "length " << vector.length;
}

TEST(KeyedHash, DrawnKeysDiffer)
{
    const auto first = update::drawn_hash_key();
    const auto second = update::drawn_hash_key();
    // Only both halves being equal counts as a repeat, which for random 128-bit keys is too
    // unlikely to disturb the test.
    EXPECT_FALSE(first.first == second.first && first.second == second.second);
}

// Whatever the key, the table finds each wording's run of equal entries and
// nothing for a wording it does not hold.
TEST(WordingRuns, AnswerTheSameWhateverTheKey)
{
    // Repeats, the prefix pair a and ab, a high byte and the empty wording are mixed out of order,
    // so runs of one and of several entries are both met.
    const std::vector<std::string> wordings { "b", "a", "c", "a", "ab", "b", "a", "\xFF", "" , "zz" };
    const std::vector<std::string_view> views(wordings.begin(), wordings.end());
    const auto ranks = update::wording_ranks(views);
    auto sorted_ranks = ranks;
    std::sort(sorted_ranks.begin(), sorted_ranks.end());
    for (const auto& key : { HashKey { 1, 2 }, HashKey { 0, 0 }, update::drawn_hash_key() }) {
        update::WordingRuns runs;
        runs.hold(views, key);
        runs.place_runs(ranks, sorted_ranks);
        for (std::size_t k = 0; k < wordings.size(); ++k) {
            const auto run = runs.run_of(wordings[k]);
            ASSERT_TRUE(run) << wordings[k];
            const auto first = std::lower_bound(sorted_ranks.begin(), sorted_ranks.end(), ranks[k]) - sorted_ranks.begin();
            const auto end = std::upper_bound(sorted_ranks.begin(), sorted_ranks.end(), ranks[k]) - sorted_ranks.begin();
            // The searches count from 0 and the runs from 1 with an inclusive end. Equal ranks at
            // 1 to 3 give first 1 and end 4, hence a run from 2 to 4.
            EXPECT_EQ(run->first, first + 1) << wordings[k];
            EXPECT_EQ(run->last, end) << wordings[k];
        }
        // Near misses of held wordings: a longer one, one with a space added, and a shorter one.
        for (const std::string absent : { "d", "aa", "a ", "\xFE", "z" })
            EXPECT_FALSE(runs.run_of(absent)) << absent;
    }
}

}
