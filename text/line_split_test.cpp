#include "text/line_split.h"

#include "text/line_split_block.h"
#include "text/line_split_one_by_one.h"
#include "text/range_failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using text::DECOUPAGE_LIGNES;
using text::LineTable;
using text::MAX_LIGNES;

std::vector<std::string> split(std::string_view input)
{
    static LineTable lines;
    int count = -1;
    DECOUPAGE_LIGNES(input, lines, count);
    std::vector<std::string> result;
    for (int slot = 1; slot <= count; ++slot)
        result.emplace_back(lines[slot]);
    return result;
}

struct SplitCase {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
};

void PrintTo(const SplitCase& split_case, std::ostream* out)
{
    *out << split_case.name;
}

class LineSplitting : public testing::TestWithParam<SplitCase> { };

TEST_P(LineSplitting, CutsAtCarriageReturns)
{
    EXPECT_EQ(split(GetParam().input), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(Rules, LineSplitting,
    testing::Values(
        SplitCase { "empty_text_has_no_line", "", {} },
        SplitCase { "no_line_end", "a", { "a" } },
        SplitCase { "lone_carriage_return_ends_a_line", "a\rb", { "a", "b" } },
        SplitCase { "final_cr_lf_adds_an_empty_line", "a\r\nb\r\n", { "a", "b", "" } },
        SplitCase { "line_feed_alone_is_an_ordinary_byte", "a\nb", { "a\nb" } },
        SplitCase { "two_carriage_returns", "\r\r", { "", "" } },
        SplitCase { "cr_lf_alone", "\r\n", { "", "" } },
        SplitCase { "final_carriage_return_adds_nothing", "a\r", { "a" } },
        SplitCase { "only_one_line_feed_is_swallowed", "a\r\n\nb", { "a", "\nb" } },
        SplitCase { "cr_cr_lf", "a\r\r\nb", { "a", "", "b" } },
        SplitCase { "lf_cr", "a\n\rb", { "a\n", "b" } },
        SplitCase { "leading_line_feed", "\na", { "\na" } },
        SplitCase { "empty_lines_between", "\r\n\r\nx", { "", "", "x" } },
        SplitCase { "blanks_are_kept", " a \r\n", { " a ", "" } }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LineSplittingTable, LeavesSlotsAboveTheCountAsTheyWere)
{
    LineTable lines;
    int count = 0;
    const std::string first = "one\r\ntwo\r\nthree";
    DECOUPAGE_LIGNES(first, lines, count);
    ASSERT_EQ(count, 3);
    const std::string second = "x";
    DECOUPAGE_LIGNES(second, lines, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(lines[1], "x");
    EXPECT_EQ(lines[2], "two");
    EXPECT_EQ(lines[3], "three");
}

// Each slot keeps the line of the last split that reached it, through
// splits of texts that each have fewer lines than the one before.
TEST(LineSplittingTable, SlotsAboveTheCountKeepTheTextsTheyCameFrom)
{
    LineTable lines;
    int count = 0;
    const std::string texts[] = { "a1\r\na2\r\na3\r\na4", "b1\r\nb2\r\nb3", "c1", "d1\r\nd2" };
    for (const auto& text : texts)
        DECOUPAGE_LIGNES(text, lines, count);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(lines[1], "d1");
    EXPECT_EQ(lines[2], "d2");
    EXPECT_EQ(lines[3], "b3");
    EXPECT_EQ(lines[4], "a4");
    // A table swapped in brings the texts its slots view.
    LineTable other;
    other.swap(lines);
    EXPECT_EQ(other[3], "b3");
    EXPECT_EQ(other[4], "a4");
}

std::string lines_of(int count, std::string_view last_end)
{
    std::string result;
    for (int i = 1; i < count; ++i)
        result += "l\r\n";
    result += "l";
    result += last_end;
    return result;
}

TEST(LineSplittingLimit, TakesExactlyTheCapacity)
{
    LineTable lines;
    int count = 0;
    const auto input = lines_of(MAX_LIGNES, "\r");
    DECOUPAGE_LIGNES(input, lines, count);
    EXPECT_EQ(count, MAX_LIGNES);
}

TEST(LineSplittingLimit, OneLineMoreIsARangeFailure)
{
    LineTable lines;
    int count = 0;
    // A final CR LF makes the empty line number 100001.
    const auto input = lines_of(MAX_LIGNES, "\r\n");
    EXPECT_THROW(DECOUPAGE_LIGNES(input, lines, count), text::RangeFailure);
}

// The block scan held to the search per line: the same count, the same
// slots pointing at the same bytes, the throw at the same line.

// What a split leaves in the table and the count; a split that throws
// leaves the count as it was.
struct SplitOutcome {
    bool threw = false;
    int count = -1;
    std::vector<std::pair<std::uintptr_t, std::size_t>> slots; // slots 1 to slots_read
};

template <typename Split>
SplitOutcome outcome_of(Split split, std::string_view input, LineTable& lines, int slots_read)
{
    SplitOutcome outcome;
    try {
        split(input, lines, outcome.count);
    } catch (const text::RangeFailure&) {
        outcome.threw = true;
    }
    for (int slot = 1; slot <= slots_read; ++slot)
        outcome.slots.emplace_back(reinterpret_cast<std::uintptr_t>(lines[slot].data()), lines[slot].size());
    return outcome;
}

// Empty when both agree, else the first difference in words: a table of
// a hundred thousand slots is no message to print.
std::string difference(const SplitOutcome& one_by_one, const SplitOutcome& block)
{
    std::ostringstream out;
    if (one_by_one.threw != block.threw)
        out << "throws: " << one_by_one.threw << " against " << block.threw;
    else if (one_by_one.count != block.count)
        out << "count: " << one_by_one.count << " against " << block.count;
    else {
        const auto [first, second] = std::mismatch(one_by_one.slots.begin(), one_by_one.slots.end(), block.slots.begin());
        if (first != one_by_one.slots.end())
            out << "slot " << (first - one_by_one.slots.begin()) + 1 << ": at " << first->first << " size " << first->second
                << " against at " << second->first << " size " << second->second;
    }
    return out.str();
}

int slots_to_read(std::size_t length)
{
    return static_cast<int>(std::min<std::size_t>(length + 1, MAX_LIGNES));
}

std::string difference_of_splits(std::string_view input)
{
    LineTable one_by_one;
    LineTable block;
    const auto slots_read = slots_to_read(input.size());
    return difference(outcome_of(text::split_lines_one_by_one, input, one_by_one, slots_read),
        outcome_of(DECOUPAGE_LIGNES, input, block, slots_read));
}

// length bytes 'x' with the given bytes put at their offsets.
std::string with_bytes(std::size_t length, std::initializer_list<std::pair<std::size_t, char>> placed)
{
    std::string result(length, 'x');
    for (const auto& [offset, byte] : placed)
        result[offset] = byte;
    return result;
}

constexpr std::size_t BLOCK = text::line_split_block::SIZE;

std::string cr_lf_across_block_edges(std::size_t blocks)
{
    std::string result(blocks * BLOCK + 1, 'x');
    for (std::size_t block = 1; block <= blocks; ++block) {
        result[block * BLOCK - 1] = '\r';
        result[block * BLOCK] = '\n';
    }
    return result;
}

struct BlockCase {
    const char* name;
    std::string input;
};

void PrintTo(const BlockCase& block_case, std::ostream* out)
{
    *out << block_case.name;
}

class BlockScan : public testing::TestWithParam<BlockCase> { };

TEST_P(BlockScan, SplitsAsTheSearchPerLine)
{
    EXPECT_EQ(difference_of_splits(GetParam().input), "");
}

INSTANTIATE_TEST_SUITE_P(Edges, BlockScan,
    testing::Values(
        BlockCase { "empty_text", "" },
        BlockCase { "only_carriage_returns_within_a_block", std::string(5, '\r') },
        BlockCase { "only_carriage_returns_filling_a_block", std::string(BLOCK, '\r') },
        BlockCase { "only_carriage_returns_over_blocks", std::string(2 * BLOCK + 2, '\r') },
        BlockCase { "cr_first_and_last_in_blocks",
            with_bytes(2 * BLOCK, { { 0, '\r' }, { BLOCK - 1, '\r' }, { BLOCK, '\r' }, { 2 * BLOCK - 1, '\r' } }) },
        BlockCase { "cr_lf_across_block_edges",
            with_bytes(2 * BLOCK + 2, { { BLOCK - 1, '\r' }, { BLOCK, '\n' }, { 2 * BLOCK - 1, '\r' }, { 2 * BLOCK, '\n' } }) },
        BlockCase { "cr_lf_across_every_block_edge_of_many", cr_lf_across_block_edges(64) },
        BlockCase { "cr_ending_a_block_lf_ending_the_text", with_bytes(BLOCK + 1, { { BLOCK - 1, '\r' }, { BLOCK, '\n' } }) },
        BlockCase { "lone_line_feeds_at_block_edges",
            with_bytes(2 * BLOCK + 2, { { 0, '\n' }, { BLOCK - 1, '\n' }, { BLOCK, '\n' }, { BLOCK + 1, '\r' } }) },
        BlockCase { "final_cr_ending_a_block", with_bytes(BLOCK, { { BLOCK - 1, '\r' } }) },
        BlockCase { "final_cr_lf_in_the_last_bytes", with_bytes(BLOCK + 2, { { BLOCK, '\r' }, { BLOCK + 1, '\n' } }) },
        BlockCase { "cr_cr_lf_across_a_block_edge",
            with_bytes(BLOCK + 3, { { BLOCK - 2, '\r' }, { BLOCK - 1, '\r' }, { BLOCK, '\n' }, { BLOCK + 1, '\n' } }) },
        BlockCase { "no_carriage_return_over_blocks", std::string(3 * BLOCK + 5, 'x') },
        BlockCase { "last_bytes_shorter_than_a_block", with_bytes(BLOCK + 6, { { BLOCK + 1, '\r' }, { BLOCK + 5, '\r' } }) },
        // Bytes next to CR in value, and with the top bit set, are not CRs.
        BlockCase { "bytes_near_a_carriage_return",
            with_bytes(BLOCK + 8, { { 1, '\x0C' }, { 2, '\x0E' }, { 3, '\x8D' }, { 4, '\0' }, { 5, '\xFF' }, { 6, '\r' },
                { BLOCK - 1, '\x8D' }, { BLOCK, '\r' } }) },
        BlockCase { "exactly_the_capacity", lines_of(MAX_LIGNES, "\r") },
        BlockCase { "the_capacity_without_a_final_cr", lines_of(MAX_LIGNES, "") },
        BlockCase { "one_more_by_a_final_cr_lf", lines_of(MAX_LIGNES, "\r\n") },
        BlockCase { "one_more_by_a_final_line", std::string(MAX_LIGNES, '\r') + "x" },
        // The throw in the middle of a block, more CRs after it.
        BlockCase { "one_more_within_a_block", std::string(MAX_LIGNES + BLOCK, '\r') }),
    [](const auto& info) { return std::string(info.param.name); });

// Texts of a few blocks with many line ends, split one after the other into
// the same two tables at varied addresses, so that slots above the count
// keep lines of earlier texts in both alike.
TEST(BlockScanRandom, SplitsAsTheSearchPerLine)
{
    std::mt19937 random(20261222);
    const char others[] = { 'a', ' ', '\0', '\x0C', '\x8D', '\xFF' };
    std::vector<std::string> texts; // alive as long as the tables view them
    LineTable one_by_one;
    LineTable block;
    std::size_t longest = 0;
    for (int round = 0; round < 3000; ++round) {
        // Now and then a longer text, of many blocks.
        const auto longest_drawn = round % 10 == 0 ? 64 * BLOCK : 4 * BLOCK + 3;
        const auto length = std::uniform_int_distribution<std::size_t>(0, longest_drawn)(random);
        const auto ends_in_a_hundred = std::uniform_int_distribution<unsigned>(0, 99)(random);
        const auto offset = std::uniform_int_distribution<std::size_t>(0, 15)(random);
        std::string bytes(offset, '-');
        for (std::size_t i = 0; i < length; ++i) {
            const auto draw = random() % 100;
            bytes += draw < ends_in_a_hundred ? (draw % 2 ? '\r' : '\n') : others[draw % sizeof others];
        }
        texts.push_back(std::move(bytes));
        const auto input = std::string_view(texts.back()).substr(offset);
        longest = std::max(longest, length);
        const auto slots_read = slots_to_read(longest);
        ASSERT_EQ(difference(outcome_of(text::split_lines_one_by_one, input, one_by_one, slots_read),
                      outcome_of(DECOUPAGE_LIGNES, input, block, slots_read)),
            "")
            << "round " << round << ", " << length << " bytes";
    }
}

// The mask without a vector unit, which only other machines build, held
// to its definition here, with the one in use.
TEST(BlockScanMask, FlagsExactlyTheCarriageReturns)
{
    std::mt19937 random(64);
    const char bytes[] = { '\r', '\n', 'a', '\0', '\x0C', '\x0E', '\x8D', '\xFF', '\x7F', '\x80' };
    for (int round = 0; round < 2000; ++round) {
        char block[BLOCK];
        std::uint64_t expected = 0;
        for (std::size_t k = 0; k < BLOCK; ++k) {
            block[k] = bytes[random() % sizeof bytes];
            expected |= std::uint64_t { block[k] == '\r' } << k;
        }
        ASSERT_EQ(text::line_split_block::carriage_returns_portable(block), expected) << "round " << round;
        ASSERT_EQ(text::line_split_block::carriage_returns(block), expected) << "round " << round;
    }
}

TEST(RangeFailureMessage, NamesTheFile)
{
    text::RangeFailure failure;
    failure.set_file_name("Skeleton.TXT");
    EXPECT_STREQ(failure.what(),
        "More than 100000 lines in the file / Plus de 100000 lignes dans le fichier Skeleton.TXT");
}

}
