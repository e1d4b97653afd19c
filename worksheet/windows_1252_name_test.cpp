#include "worksheet/windows_1252_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* name;
    std::string utf8;
    std::string written;
};

void PrintTo(const NameCase& name_case, std::ostream* out)
{
    *out << name_case.name;
}

class Windows1252Name : public testing::TestWithParam<NameCase> { };

TEST_P(Windows1252Name, IsWrittenByteForByte)
{
    EXPECT_EQ(worksheet::windows_1252_name(GetParam().utf8), GetParam().written);
}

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

}
