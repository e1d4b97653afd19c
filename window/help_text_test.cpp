// The help memo's text as each face takes it.

#include "window/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(HelpText, SeventyFourLinesInThreeSections)
{
    const auto lines = ui::help_lines();
    ASSERT_EQ(lines.size(), 74u);
    EXPECT_EQ(lines[0], "Updating of the translation files");
    EXPECT_EQ(lines[26], "Mis \xC3\xA0 jour des fichiers de traduction");
    EXPECT_EQ(lines[52], "Puesta al d\xC3\xAD" "a de los ficheros de traduccion");
    for (const int separator : { 24, 50 }) {
        EXPECT_EQ(lines[separator], std::string(82, '*'));
        EXPECT_EQ(lines[separator - 1], "");
        EXPECT_EQ(lines[separator + 1], "");
    }
    EXPECT_EQ(lines[72], "");
    EXPECT_EQ(lines[73], "");
}

// The Windows edit control breaks lines at CR LF only.
TEST(HelpText, JoinedByTheLineEndAsked)
{
    const auto with_line_feeds = ui::help_text();
    const auto with_cr_lf = ui::help_text("\r\n");
    EXPECT_EQ(std::count(with_line_feeds.begin(), with_line_feeds.end(), '\n'), 73);
    EXPECT_EQ(with_line_feeds.find('\r'), std::string::npos);
    std::string back;
    for (const char byte : with_cr_lf)
        if (byte != '\r')
            back += byte;
    EXPECT_EQ(back, with_line_feeds);
    EXPECT_EQ(with_cr_lf.size(), with_line_feeds.size() + 73);
    EXPECT_TRUE(with_cr_lf.ends_with("\r\n\r\n"));
}

}
