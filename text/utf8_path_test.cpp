#include "text/utf8_path.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using text::path_from_utf8;
using text::utf8_from_path;

// A name in UTF-8 comes back as it went in, and is one path with its
// folders; a name that is not UTF-8 (the byte 0xE7 alone, a lone surrogate
// spelt as its code) stays apart from the UTF-8 one instead of throwing.
TEST(Utf8Paths, KeepTheirSpellingAndTheirFolders)
{
    const struct {
        const char* name;
        std::string utf8;
        std::string last;
    } cases[] = {
        { "plain", "folder/file.TXT", "file.TXT" },
        { "french", "dossier_\xC3\xA9t\xC3\xA9/Squelette_fran\xC3\xA7" "ais.TXT",
            "Squelette_fran\xC3\xA7" "ais.TXT" },
        { "beyond_sixteen_bits", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80" },
    };
    for (const auto& c : cases) {
        const auto path = path_from_utf8(c.utf8);
        EXPECT_EQ(utf8_from_path(path), c.utf8) << c.name;
        EXPECT_EQ(utf8_from_path(path.filename()), c.last) << c.name;
    }
}

TEST(Utf8Paths, BytesThatAreNotUtf8StayApart)
{
    for (const std::string bytes : { "fran\xE7" "ais.TXT", "\xED\xA0\xBD", "\x80" }) {
        const auto path = path_from_utf8(bytes);
        EXPECT_NE(path, path_from_utf8("fran\xC3\xA7" "ais.TXT"));
        EXPECT_EQ(path.lexically_normal(), path_from_utf8("./" + bytes).lexically_normal());
    }
}

}
