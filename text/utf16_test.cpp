/*
 * Checks the name conversions against spellings written out by hand. One table holds pairs that
 * must convert both ways, another holds byte strings that must have no UTF-16 spelling, and a last
 * test covers lone surrogates, which convert in one direction only.
 */
#include "text/utf16.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using text::utf16_from_utf8;
using text::utf8_from_utf16;

// The name ends up in the GoogleTest test name, so it keeps to letters, digits and underscores and
// must be unique in its table.
struct Spelling {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the row's name instead of
// the raw bytes of the struct.
void PrintTo(const Spelling& spelling, std::ostream* out)
{
    *out << spelling.name;
}

class BothSpellings : public testing::TestWithParam<Spelling> { };

TEST_P(BothSpellings, ConvertEachIntoTheOther)
{
    EXPECT_EQ(utf16_from_utf8(GetParam().utf8), GetParam().utf16);
    EXPECT_EQ(utf8_from_utf16(GetParam().utf16), GetParam().utf8);
}

// U+D7FF and U+E000 stand on either side of the surrogates. A literal is split after \xA7 because
// a following "a" would be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(Names, BothSpellings,
    testing::Values(Spelling { "empty", "", u"" },
        Spelling { "french_name", "Squelette_Vantor_fran\xC3\xA7" "ais.TXT", u"Squelette_Vantor_fran\u00E7ais.TXT" },
        Spelling { "euro_sign", "\xE2\x82\xAC", u"\u20AC" },
        Spelling { "last_before_surrogates_and_first_after", "\xED\x9F\xBF\xEE\x80\x80", u"\uD7FF\uE000" },
        Spelling { "beyond_sixteen_bits", "\xF0\x9F\x98\x80", u"\U0001F600" },
        Spelling { "last_code_point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF" }),
    [](const auto& info) { return std::string(info.param.name); });

struct NotUtf8 {
    const char* name;
    std::string bytes;
};

void PrintTo(const NotUtf8& bytes, std::ostream* out)
{
    *out << bytes.name;
}

class NotUtf8Names : public testing::TestWithParam<NotUtf8> { };

TEST_P(NotUtf8Names, HaveNoUtf16Spelling)
{
    EXPECT_EQ(utf16_from_utf8(GetParam().bytes), std::nullopt);
}

// The rows fail at different checks: C0 and F8 are no valid leads, E0 80 AF decodes to 0x2F, which
// needs one byte only, and F4 90 80 80 decodes to 0x110000.
INSTANTIATE_TEST_SUITE_P(Bytes, NotUtf8Names,
    testing::Values(NotUtf8 { "windows_1252_c_cedilla", "fran\xE7" "ais" },
        NotUtf8 { "lone_continuation_byte", "\x80" },
        NotUtf8 { "cut_short", "\xE2\x82" },
        NotUtf8 { "continuation_missing_in_the_middle", "\xE2" "a\xAC" },
        NotUtf8 { "overlong_slash", "\xC0\xAF" },
        NotUtf8 { "overlong_three_bytes", "\xE0\x80\xAF" },
        NotUtf8 { "beyond_the_last_code_point", "\xF4\x90\x80\x80" },
        NotUtf8 { "five_byte_lead", "\xF8\x88\x80\x80\x80" },
        // A pair has its own four-byte spelling; spelt as two surrogates
        // it would give a second name for the same file.
        NotUtf8 { "surrogate_pair_spelt_apart", "\xED\xA0\xBD\xED\xB8\x80" }),
    [](const auto& info) { return std::string(info.param.name); });

// A Windows name may hold a lone surrogate: it is shown in the bytes its
// code would take, and those name no file.
TEST(LoneSurrogates, AreSpeltAsTheirCodeAndNameNoFile)
{
    // The last row has a trail before a lead: in that order they are two lone surrogates and must
    // not be joined.
    const struct {
        std::u16string utf16;
        std::string utf8;
    } cases[] = {
        { std::u16string { u'a', char16_t(0xD83D), u'b' }, "a\xED\xA0\xBD" "b" },
        { std::u16string { char16_t(0xDE00) }, "\xED\xB8\x80" },
        { std::u16string { char16_t(0xDE00), char16_t(0xD83D) }, "\xED\xB8\x80\xED\xA0\xBD" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8_from_utf16(c.utf16), c.utf8);
        EXPECT_EQ(utf16_from_utf8(c.utf8), std::nullopt);
    }
}

}
