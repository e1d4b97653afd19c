// Eliding a status line in its middle, measured by a callback as each face
// measures its text.

#include "window/middle_elision.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace {

// One pixel a character, ten for a W: wide enough to tell a balanced cut
// from one made by bytes or by width.
int pixels(std::string_view text)
{
    int width = 0;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) == 0x80)
            continue;
        width += byte == 'W' ? 10 : 1;
    }
    return width;
}

struct Case {
    const char* name;
    std::string text;
    int width;
    std::string shown;
};

const Case CASES[] = {
    { "fits whole", "abcdefghij", 10, "abcdefghij" },
    { "empty", "", 0, "" },
    { "even cut", "abcdefghij", 7, "abc\xE2\x80\xA6hij" },
    { "odd cut keeps more of the start", "abcdefghij", 6, "abc\xE2\x80\xA6ij" },
    { "between characters, never inside one", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4,
        "\xC3\xA9\xC3\xA9\xE2\x80\xA6\xC3\xA9" },
    { "a wide character gives its room to the other end", "Wbcdefghij", 7, "\xE2\x80\xA6" "efghij" },
    { "the ellipsis alone", "abc", 1, "\xE2\x80\xA6" },
    { "nothing fits", "abc", 0, "" },
};

class MiddleElision : public testing::TestWithParam<Case> { };

TEST_P(MiddleElision, ShowsBothEndsOfWhatFits)
{
    const auto& c = GetParam();
    EXPECT_EQ(ui::elided_in_the_middle(c.text, c.width, pixels), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, MiddleElision, testing::ValuesIn(CASES), [](const auto& info) {
    std::string name;
    for (const char* at = info.param.name; *at; ++at)
        name += std::isalnum(static_cast<unsigned char>(*at)) ? *at : '_';
    return name;
});

// At every width, a long folder line keeps its start and its end, fits,
// and gives up no character that would still fit.
TEST(MiddleElision, LongFolderLineAtEveryWidth)
{
    const std::string line = "Folder / Dossier : C:\\Donn\xC3\xA9" "es\\translations_of_the_" + std::string(150, 'x')
        + "_end";
    for (int width = 1; width < pixels(line); ++width) {
        const auto shown = ui::elided_in_the_middle(line, width, pixels);
        const auto cut = shown.find(ui::ELLIPSIS);
        ASSERT_NE(cut, std::string::npos) << width;
        EXPECT_LE(pixels(shown), width);
        EXPECT_GE(pixels(shown), width - 1) << shown;
        EXPECT_TRUE(line.starts_with(shown.substr(0, cut))) << shown;
        EXPECT_TRUE(line.ends_with(shown.substr(cut + ui::ELLIPSIS.size()))) << shown;
    }
}

}
