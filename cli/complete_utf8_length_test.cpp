#include "cli/standard_stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    const char* name;
    std::string bytes;
    std::size_t whole;
};

// "ç" is C3 A7, "€" E2 82 AC, "😀" F0 9F 98 80.
const Case cases[] = {
    { "nothing", "", 0 },
    { "ASCII", "abc\n", 4 },
    { "ending on a whole two-byte character", "fran\xc3\xa7", 6 },
    { "cut after the lead of two", "fran\xc3", 4 },
    { "ending on a whole three-byte character", "1 \xe2\x82\xac", 5 },
    { "cut after one byte of three", "1 \xe2", 2 },
    { "cut after two bytes of three", "1 \xe2\x82", 2 },
    { "ending on a whole four-byte character", "a\xf0\x9f\x98\x80", 5 },
    { "cut after three bytes of four", "a\xf0\x9f\x98", 1 },
    { "only the lead of four", "\xf0", 0 },
    // Bytes no later byte can make UTF-8 are written at once, not held.
    { "a stray continuation byte", "a\xa7", 2 },
    { "four continuation bytes", "a\x80\x80\x80\x80", 5 },
    // A Windows-1252 "é" reads as the lead of three: held, as it may be.
    { "a Windows-1252 byte at the end", "caf\xe9", 3 },
    { "a Windows-1252 byte before ASCII", "caf\xe9!", 5 },
    { "a two-byte lead followed by two continuations", "\xc3\xa7\xa7", 3 },
};

TEST(CompleteUtf8Length, LeavesOutOnlyAnUnfinishedCharacter)
{
    for (const auto& c : cases)
        EXPECT_EQ(cli::complete_utf8_length(c.bytes), c.whole) << c.name;
}

}
