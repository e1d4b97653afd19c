// Names shown on the command line keep each line one line.

#include "cli/shown_names.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownNames, ControlCharactersAreWrittenOut)
{
    const struct {
        std::string text;
        std::string shown;
    } cases[] = {
        { "New_Vantor.TXT", "New_Vantor.TXT" },
        { "a\nb", "a\\nb" },
        { "a\rb\tc", "a\\rb\\tc" },
        { std::string("\0\x01\x1F\x7F", 4), "\\x00\\x01\\x1F\\x7F" },
        // Bytes above 127 are the letters of names in UTF-8 or Windows-1252.
        { "fran\xC3\xA7" "ais \xE7", "fran\xC3\xA7" "ais \xE7" },
        { "back\\slash", "back\\slash" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(cli::shown_in_a_line(c.text), c.shown) << c.shown;
}

}
