/*
 * Checks the properties that the generated bench files promise, then uses the three largest pairs
 * to hold update::WordingIndex against the reference sort and search. Four accessor functions
 * build each input on its first use and share it between tests, so no test may depend on another
 * having run. Most checks go through wordings_of, which splits a file into lines numbered from 1
 * and takes the odd ones. The parameterised test at the end needs the exact order of entries to
 * agree, not just the set of wordings.
 */
#include "bench/bench_files.h"

#include "reference/index_as_written.h"
#include "reference/shell_sort_as_written.h"
#include "text/blanks.h"
#include "text/line_split.h"
#include "update/wording_index.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

const bench::MaximumSizePair& maximum()
{
    // Built on the first call and kept to the end of the program, so several tests can use the
    // same large pair and hold references into it.
    static const auto made = bench::maximum_size_pair(bench::DEFAULT_SEED);
    return made;
}

const bench::MaximumSizePair& distinct()
{
    static const auto made = bench::maximum_size_pair(bench::DEFAULT_SEED, bench::OldWordings::AllDistinct);
    return made;
}

const bench::HashCollisionPairs& collisions()
{
    static const auto made = bench::hash_collision_pairs(bench::DEFAULT_SEED);
    return made;
}

const bench::GapWorstCase& worst()
{
    static const auto made = bench::gap_worst_case(bench::DEFAULT_SEED);
    return made;
}

// The wording lines of a pair file, trimmed.
std::vector<std::string> wordings_of(const std::string& file)
{
    // The table is shared by successive calls, so the wordings are copied into strings before
    // returning; views into it would not outlast the next split.
    static text::LineTable lines;
    int count = 0;
    text::DECOUPAGE_LIGNES(file, lines, count);
    std::vector<std::string> wordings;
    for (int line = 1; line < count; line += 2)
        wordings.emplace_back(text::without_blanks(lines[line]));
    return wordings;
}

// Brings a skeleton wording to the form the old file has, since only skeleton wordings get an
// apostrophe typed twice. The parameter is a copy, so the caller's wording keeps its spelling.
std::string shrunk_apostrophes(std::string wording)
{
    text::SUPPRESSION_DOUBLONS(wording, '\'');
    return wording;
}

TEST(BenchFiles, TheSameSeedGivesTheSameBytesAndAnotherSeedOthers)
{
    // The left side is generated anew while the right side is the kept pair, so equality shows
    // that nothing carried over from an earlier generation affects the bytes.
    EXPECT_EQ(bench::maximum_size_pair(bench::DEFAULT_SEED).skeleton, maximum().skeleton);
    EXPECT_EQ(bench::gap_worst_case(bench::DEFAULT_SEED).worst_case, worst().worst_case);
    EXPECT_NE(bench::maximum_size_pair(bench::DEFAULT_SEED + 1).old_translation, maximum().old_translation);
}

TEST(BenchFiles, MaximumFilesAreAsLargeAsTheToolTakes)
{
    for (const auto* file : { &maximum().skeleton, &maximum().old_translation, &distinct().skeleton,
             &distinct().old_translation, &collisions().crafted.skeleton, &collisions().crafted.old_translation,
             &collisions().ordinary.skeleton, &collisions().ordinary.old_translation }) {
        EXPECT_EQ(file->size(), bench::MAX_FILE_SIZE);
        EXPECT_LE(file->size(), static_cast<std::size_t>(files::TAILLE_MAX_LECTURE));
        EXPECT_FALSE(file->ends_with("\r\n"));
        // 50000 pairs make 100000 lines, and each but the last is followed by CR LF, which gives
        // 99999 of each byte. A stray CR or LF inside a crafted wording would raise the count and
        // shift every pair after it.
        EXPECT_EQ(std::count(file->begin(), file->end(), '\r'), 2 * bench::MAX_PAIRS - 1);
        EXPECT_EQ(std::count(file->begin(), file->end(), '\n'), 2 * bench::MAX_PAIRS - 1);
        EXPECT_EQ(file->find('\0'), std::string::npos);
    }
}

TEST(BenchFiles, WordingsLookRealAndOverlapAsAnUpdateWould)
{
    const auto skeleton = wordings_of(maximum().skeleton);
    const auto old = wordings_of(maximum().old_translation);
    const std::set<std::string> old_set(old.begin(), old.end());
    std::set<std::string> distinct_keys;
    std::size_t found = 0;
    std::size_t keys = 0;
    for (const auto& wording : skeleton) {
        if (wording.empty())
            continue;
        ++keys;
        distinct_keys.insert(shrunk_apostrophes(wording));
        // Adds 0 or 1 for each non-blank skeleton line, so a repeated wording counts each time it
        // occurs. Of 49460 distinct skeleton wordings 39568 are shared, and the 500 repeats are
        // drawn evenly from them, which keeps the share near 0.8.
        found += old_set.count(shrunk_apostrophes(wording));
    }
    const auto share = static_cast<double>(found) / static_cast<double>(keys);
    EXPECT_GT(share, 0.75);
    EXPECT_LT(share, 0.85);
    // Duplicates, blank wordings, Windows-1252 accents, apostrophes single
    // and doubled.
    EXPECT_LT(distinct_keys.size(), keys);
    // Of the 50000 old lines, the 40 blank ones fall together into one empty entry and the 800
    // repeats add none, which leaves 49161 entries.
    EXPECT_LT(old_set.size(), old.size() - 1);
    EXPECT_TRUE(old_set.count(""));
    EXPECT_NE(maximum().old_translation.find("\xE9"), std::string::npos);
    EXPECT_NE(maximum().skeleton.find("''"), std::string::npos);
    EXPECT_NE(maximum().old_translation.find("l'"), std::string::npos);
}

TEST(BenchFiles, AllDistinctOldFileRepeatsNoTrimmedWording)
{
    std::set<std::string> seen;
    std::size_t wordings = 0;
    for (const auto& wording : wordings_of(distinct().old_translation)) {
        if (wording.empty())
            continue;
        ++wordings;
        EXPECT_TRUE(seen.insert(wording).second) << wording;
    }
    // Keeps the loop from passing on a file with hardly any wordings: 49960 are expected beside
    // the 40 blank ones, and the bound is 49500.
    EXPECT_GT(wordings, static_cast<std::size_t>(bench::MAX_PAIRS) * 99 / 100);
}

// The crafted wordings must collide for the hash they were made against, or
// the benchmark would show nothing; the ordinary ones must not.
TEST(BenchFiles, CraftedWordingsAllShareOneStandardLibraryHash)
{
    const auto crafted = wordings_of(collisions().crafted.old_translation);
    const auto ordinary = wordings_of(collisions().ordinary.old_translation);
    for (const auto* wordings : { &crafted, &ordinary }) {
        ASSERT_EQ(wordings->size(), static_cast<std::size_t>(bench::MAX_PAIRS));
        // The wordings must differ from one another, because equal texts would share a hash
        // without any collision.
        EXPECT_EQ(std::set<std::string>(wordings->begin(), wordings->end()).size(), wordings->size());
    }
    std::set<std::uint64_t> crafted_hashes, ordinary_hashes;
    for (const auto& wording : crafted)
        crafted_hashes.insert(bench::standard_library_string_hash(wording));
    for (const auto& wording : ordinary)
        ordinary_hashes.insert(bench::standard_library_string_hash(wording));
    EXPECT_EQ(crafted_hashes.size(), 1u);
    // Allows up to nine accidental collisions; among 50000 ordinary wordings with 64-bit hashes
    // even one is very unlikely.
    EXPECT_GT(ordinary_hashes.size(), ordinary.size() - 10);
    auto skeleton = wordings_of(collisions().crafted.skeleton);
    EXPECT_NE(skeleton, crafted);
    std::sort(skeleton.begin(), skeleton.end());
    auto sorted = crafted;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(skeleton, sorted);
#if defined(__GLIBCXX__)
    // The bench's own hash works in 64-bit words, so it is compared with std::hash only where
    // size_t has that width. ASSERT stops at the first mismatch instead of reporting thousands.
    if constexpr (sizeof(std::size_t) == 8) {
        for (const auto* wordings : { &crafted, &ordinary })
            for (const auto& wording : *wordings)
                ASSERT_EQ(std::hash<std::string_view> {}(wording), bench::standard_library_string_hash(wording));
    }
#endif
}

TEST(BenchFiles, GapWorstCaseInterleavesTwoOrderedHalves)
{
    const auto interleaved = wordings_of(worst().worst_case);
    ASSERT_EQ(interleaved.size(), static_cast<std::size_t>(bench::GAP_WORST_CASE_PAIRS));
    std::vector<std::string> smaller, larger;
    // k counts from 0 while entry positions count from 1, so an even k is an odd position: k = 0
    // is entry 1 and belongs to the smaller half.
    for (std::size_t k = 0; k < interleaved.size(); ++k)
        (k % 2 == 0 ? smaller : larger).push_back(interleaved[k]);
    EXPECT_TRUE(std::is_sorted(smaller.begin(), smaller.end()));
    EXPECT_TRUE(std::is_sorted(larger.begin(), larger.end()));
    // With both halves in order, this one comparison puts every smaller wording before every
    // larger one.
    EXPECT_LT(smaller.back(), larger.front());

    auto shuffled = wordings_of(worst().shuffled);
    EXPECT_NE(shuffled, interleaved);
    std::sort(shuffled.begin(), shuffled.end());
    auto sorted = interleaved;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(shuffled, sorted);
    EXPECT_EQ(worst().shuffled.size(), worst().worst_case.size());
}

// The sort and the lookups on realistic data, with its duplicates or with
// none, against the sort and the search as written.
struct MaximumFiles {
    // The inputs are given as a function, not as a reference, so that registering the tests builds
    // no files; a pair is made when its test first asks for it.
    const char* name;
    const bench::MaximumSizePair& (*files)();
};

class FastIndexOnMaximumFiles : public testing::TestWithParam<MaximumFiles> { };

// The last function turns a parameter into the test's name suffix, for which googletest takes only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BenchFiles, FastIndexOnMaximumFiles,
    testing::Values(MaximumFiles { "some_repeated", maximum }, MaximumFiles { "all_distinct", distinct },
        MaximumFiles { "crafted_collisions", [] () -> const bench::MaximumSizePair& { return collisions().crafted; } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(FastIndexOnMaximumFiles, AgreesWithTheAlgorithmAsWritten)
{
    const auto& files = GetParam().files();
    update::WordingIndex index;
    reference::CONSTRUCTION_INDEX(index, files.old_translation);
    ASSERT_GT(index.NB_LIBELLES(), 0);
    std::vector<update::LIBELLE_NUMERO_LIGNE> literal;
    static text::LineTable lines;
    int count = 0;
    text::DECOUPAGE_LIGNES(files.old_translation, lines, count);
    for (int line = 1; line < count; line += 2)
        if (const auto wording = text::without_blanks(lines[line]); !wording.empty())
            literal.push_back({ wording, line });
    reference::shell_sort_as_written(literal);
    ASSERT_EQ(literal.size(), static_cast<std::size_t>(index.NB_LIBELLES()));
    // The index counts its entries from 1, the literal list from 0. Line numbers are compared
    // because a shell sort is not stable: equal wordings may change places, and the index has to
    // leave them in the very same order.
    for (std::size_t k = 0; k < literal.size(); ++k)
        ASSERT_EQ(index.INDEX_LIBELLES()[k + 1].NUMERO_LIGNE, literal[k].NUMERO_LIGNE) << "entry " << k + 1;

    static text::LineTable skeleton_lines;
    text::DECOUPAGE_LIGNES(files.skeleton, skeleton_lines, count);
    std::vector<std::string_view> keys;
    // The keys are the raw skeleton lines, blanks and doubled apostrophes included, so the lookups
    // have to do their own trimming.
    for (int line = 1; line < count; line += 2)
        keys.push_back(skeleton_lines[line]);
    std::vector<std::int32_t> together(keys.size());
    index.entries_for(keys, together);
    for (std::size_t k = 0; k < keys.size(); ++k) {
        // One expected entry checks both ways of looking up, so the single and the joint lookup
        // must also agree with each other, for blank and unknown wordings too.
        const auto expected = reference::entry_for_by_wordings(index, keys[k]);
        ASSERT_EQ(index.entry_for(keys[k]), expected) << "skeleton pair " << k + 1;
        ASSERT_EQ(together[k], expected) << "skeleton pair " << k + 1;
    }
}

}
