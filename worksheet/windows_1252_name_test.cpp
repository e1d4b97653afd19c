/*
 * Checks the conversion of names to Windows-1252 in two tables. The first gives whole names with
 * the exact bytes expected, covering characters that convert, those replaced by '?' and bytes kept
 * as they are. The second goes through 0x80 to 0x9F one byte at a time, where the code page
 * departs from Latin-1, and tests both the character placed at each byte and the control of the
 * same number.
 */
#include "worksheet/windows_1252_name.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct NameCase {
    const char* name;
    std::string utf8;
    std::string written;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of its
// type.
void PrintTo(const NameCase& name_case, std::ostream* out)
{
    *out << name_case.name;
}

class Windows1252Name : public testing::TestWithParam<NameCase> { };

TEST_P(Windows1252Name, IsWrittenByteForByte)
{
    EXPECT_EQ(worksheet::windows_1252_name(GetParam().utf8), GetParam().written);
}

// Literals are split after an escape when the next letter is a hex digit, since "\xA7a" would be
// read as one escape. In c_cedilla, C3 A7 decodes to 3 * 64 + 39 = 231, which is E7. The kept E7
// is followed by a plain letter and the kept C3 by nothing, so neither forms a character.
INSTANTIATE_TEST_SUITE_P(Cases, Windows1252Name,
    testing::Values(NameCase { "ascii", "Vantor_English.TXT", "Vantor_English.TXT" },
        NameCase { "c_cedilla", "fran\xC3\xA7" "ais", "fran\xE7" "ais" },
        NameCase { "latin_1_ends", "\xC2\xA0|\xC3\xBF", "\xA0|\xFF" },
        NameCase { "the_bytes_80_to_9f", "\xE2\x82\xAC\xC5\x92\xE2\x80\x99\xC5\xB8", "\x80\x8C\x92\x9F" },
        NameCase { "no_windows_1252_form", "a\xE2\x86\x92" "b\xC5\x82" "c\xF0\x9F\x98\x80" "d", "a?b?c?d" },
        NameCase { "controls_80_to_9f_have_none", "\xC2\x81\xC2\x9D", "??" },
        NameCase { "cr_and_lf", "a\rb\nc\r\n", "a?b?c??" },
        NameCase { "bytes_already_windows_1252_are_kept", "fran\xE7" "ais\xC3", "fran\xE7" "ais\xC3" },
        NameCase { "overlong_and_surrogate_bytes_are_kept", "\xC0\xAF\xED\xA0\x80", "\xC0\xAF\xED\xA0\x80" }),
    [](const auto& info) { return std::string(info.param.name); });


// Windows-1252's bytes 0x80 to 0x9F, each with the UTF-8 bytes of the
// character the code page puts there, worked out by hand from the code
// page's chart; none for the five bytes it leaves undefined.
struct ByteOfTheCodePage {
    unsigned char byte;
    const char* character;
};

// Without the cast the stream would write the raw byte instead of its number.
void PrintTo(const ByteOfTheCodePage& row, std::ostream* out)
{
    *out << std::hex << static_cast<int>(row.byte);
}

class Windows1252Byte : public testing::TestWithParam<ByteOfTheCodePage> { };

TEST_P(Windows1252Byte, IsWrittenForItsCharacterAndNeverForTheControlOfItsNumber)
{
    const auto [byte, character] = GetParam();
    if (character != nullptr) {
        EXPECT_EQ(worksheet::windows_1252_name(character), std::string(1, static_cast<char>(byte)));
    }
    // U+0080 to U+009F, C2 80 to C2 9F in UTF-8, are controls that the
    // code page cannot write, whatever it puts at the byte of that number.
    const char control[] = { '\xC2', static_cast<char>(byte), '\0' };
    // The array ends in a zero byte because the conversion to string_view measures up to it. For
    // 0x85 the name is C2 85, which gives '?', although E2 80 A6 does give the byte 85.
    EXPECT_EQ(worksheet::windows_1252_name(control), "?");
}

// The rows 81, 8D, 8F, 90 and 9D hold null, so they go through the control check alone.
INSTANTIATE_TEST_SUITE_P(Bytes, Windows1252Byte,
    testing::Values(ByteOfTheCodePage { 0x80, "\xE2\x82\xAC" }, ByteOfTheCodePage { 0x81, nullptr },
        ByteOfTheCodePage { 0x82, "\xE2\x80\x9A" }, ByteOfTheCodePage { 0x83, "\xC6\x92" },
        ByteOfTheCodePage { 0x84, "\xE2\x80\x9E" }, ByteOfTheCodePage { 0x85, "\xE2\x80\xA6" },
        ByteOfTheCodePage { 0x86, "\xE2\x80\xA0" }, ByteOfTheCodePage { 0x87, "\xE2\x80\xA1" },
        ByteOfTheCodePage { 0x88, "\xCB\x86" }, ByteOfTheCodePage { 0x89, "\xE2\x80\xB0" },
        ByteOfTheCodePage { 0x8A, "\xC5\xA0" }, ByteOfTheCodePage { 0x8B, "\xE2\x80\xB9" },
        ByteOfTheCodePage { 0x8C, "\xC5\x92" }, ByteOfTheCodePage { 0x8D, nullptr },
        ByteOfTheCodePage { 0x8E, "\xC5\xBD" }, ByteOfTheCodePage { 0x8F, nullptr },
        ByteOfTheCodePage { 0x90, nullptr }, ByteOfTheCodePage { 0x91, "\xE2\x80\x98" },
        ByteOfTheCodePage { 0x92, "\xE2\x80\x99" }, ByteOfTheCodePage { 0x93, "\xE2\x80\x9C" },
        ByteOfTheCodePage { 0x94, "\xE2\x80\x9D" }, ByteOfTheCodePage { 0x95, "\xE2\x80\xA2" },
        ByteOfTheCodePage { 0x96, "\xE2\x80\x93" }, ByteOfTheCodePage { 0x97, "\xE2\x80\x94" },
        ByteOfTheCodePage { 0x98, "\xCB\x9C" }, ByteOfTheCodePage { 0x99, "\xE2\x84\xA2" },
        ByteOfTheCodePage { 0x9A, "\xC5\xA1" }, ByteOfTheCodePage { 0x9B, "\xE2\x80\xBA" },
        ByteOfTheCodePage { 0x9C, "\xC5\x93" }, ByteOfTheCodePage { 0x9D, nullptr },
        ByteOfTheCodePage { 0x9E, "\xC5\xBE" }, ByteOfTheCodePage { 0x9F, "\xC5\xB8" }),
    [](const auto& info) {
        // Five characters, two hex digits and the ending zero fill the eight bytes exactly.
        char name[8];
        std::snprintf(name, sizeof name, "byte_%02x", info.param.byte);
        return std::string(name);
    });

}
