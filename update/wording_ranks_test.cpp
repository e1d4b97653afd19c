#include "update/wording_ranks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Ranks must order as the wordings do, bytes unsigned, a prefix first, and
// be equal exactly for equal wordings. Small alphabets and long wordings
// give long shared beginnings, which cross the sort's chunks of bytes.
TEST(WordingRanks, OrderAsTheWordingsDo)
{
    std::mt19937 random(5);
    const std::vector<std::string> alphabets { "ab", std::string("a\0\xFF", 3), "abc' \xE9" };
    for (int round = 0; round < 300; ++round) {
        const auto& alphabet = alphabets[static_cast<std::size_t>(round) % alphabets.size()];
        const int longest = round % 2 == 0 ? 20 : 70;
        std::vector<std::string> wordings;
        const int count = std::uniform_int_distribution<int>(0, 60)(random);
        for (int k = 0; k < count; ++k) {
            std::string wording;
            const int length = std::uniform_int_distribution<int>(0, longest)(random);
            for (int c = 0; c < length; ++c)
                wording += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
            wordings.push_back(wording);
        }
        const std::vector<std::string_view> views(wordings.begin(), wordings.end());
        const auto ranks = update::wording_ranks(views);
        ASSERT_EQ(ranks.size(), wordings.size());
        for (std::size_t a = 0; a < wordings.size(); ++a)
            for (std::size_t b = 0; b < wordings.size(); ++b) {
                ASSERT_EQ(ranks[a] < ranks[b], wordings[a] < wordings[b]) << "round " << round;
                ASSERT_EQ(ranks[a] == ranks[b], wordings[a] == wordings[b]) << "round " << round;
            }
    }
}

}
