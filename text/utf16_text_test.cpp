/*
 * Checks which openings are taken for UTF-16 and which for 8-bit text, with or without a
 * byte-order mark, one table row for each.
 */
#include "text/utf16_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Start {
    const char* name;
    std::string bytes;
    bool utf16;
};

void PrintTo(const Start& start, std::ostream* out)
{
    *out << start.name;
}

// "Open" in UTF-16, little-endian and big-endian.
const std::string OPEN_LE("O\0p\0e\0n\0", 8);
// The length is given because a std::string made from the literal alone would stop at the first
// NUL, leaving this one empty.
const std::string OPEN_BE("\0O\0p\0e\0n", 8);

class Utf16Start : public testing::TestWithParam<Start> { };

TEST_P(Utf16Start, IsToldFromAn8BitText)
{
    EXPECT_EQ(text::looks_like_utf16(GetParam().bytes), GetParam().utf16);
}

// Eight copies of the 8-byte OPEN_LE fill the 64 bytes exactly, so "xx" falls just outside. The
// single NUL and the empty text are too short to show an alternation, though no byte in them
// contradicts one.
INSTANTIATE_TEST_SUITE_P(Bytes, Utf16Start,
    testing::Values(Start { "little_endian_mark", "\xFF\xFE" "a", true },
        Start { "big_endian_mark", "\xFE\xFF", true },
        Start { "little_endian_without_mark", OPEN_LE, true },
        Start { "big_endian_without_mark", OPEN_BE, true },
        // Only the first 64 bytes are looked at: a wording past them may
        // hold anything.
        Start { "first_64_bytes_decide", std::string(OPEN_LE + OPEN_LE + OPEN_LE + OPEN_LE + OPEN_LE + OPEN_LE
                                                    + OPEN_LE + OPEN_LE)
                                             + "xx",
            true },
        Start { "a_byte_not_nul_among_them", std::string("O\0p\0e\0nX", 8), false },
        Start { "one_nul_in_an_8_bit_text", std::string("A\r\n\0U\r\n", 7), false },
        Start { "nul_first", std::string("\0A\r\n\r\n", 6), false },
        Start { "a_single_nul", std::string("\0", 1), false },
        Start { "utf8_mark", "\xEF\xBB\xBF" "A", false },
        Start { "empty", "", false }),
    [](const auto& info) { return std::string(info.param.name); });

}
