/*
 * Checks the comparison of file names through a table of pairs, then the hint built on it against
 * real files in a temporary folder. The table covers the comparison alone, without touching the
 * disk; the last test covers the listing of the folder, the wording and the cases that give no
 * hint.
 */
#include "files/near_name.h"

#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using testing_support::TemporaryFolder;

struct NamePair {
    const char* name;
    std::string a;
    std::string b;
    bool near;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// NamePair; a failure then shows the case's name.
void PrintTo(const NamePair& pair, std::ostream* out)
{
    *out << pair.name;
}

class NearNames : public testing::TestWithParam<NamePair> { };

TEST_P(NearNames, DifferOnlyInTheSlipsOfTyping)
{
    EXPECT_EQ(files::near_names(GetParam().a, GetParam().b), GetParam().near);
    // Nearness must not depend on which name comes first.
    EXPECT_EQ(files::near_names(GetParam().b, GetParam().a), GetParam().near);
}

// Literals are cut after \x87 and \xE7 because the "a" of "ais" is a hexadecimal digit and would
// be read as part of the escape. The first field becomes the test's name, so it must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Names, NearNames,
    testing::Values(NamePair { "letter_case", "vantor_english_to_another_language.txt",
                        "Vantor_English_to_another_language.TXT", true },
        NamePair { "extension_case", "Vantor.txt", "Vantor.TXT", true },
        NamePair { "c_for_c_cedilla", "Vantor_francais.TXT", "Vantor_français.TXT", true },
        NamePair { "capital_c_cedilla", "FRANCAIS.TXT", "fran\xC3\x87" "ais.TXT", true },
        NamePair { "windows_1252_c_cedilla", "Vantor_fran\xE7" "ais.TXT", "Vantor_francais.TXT", true },
        NamePair { "the_same_name", "Vantor.TXT", "Vantor.TXT", false },
        NamePair { "another_letter", "Vantor.TXT", "Vantar.TXT", false },
        NamePair { "another_extension", "Vantor.TXT", "Vantor.TXTX", false },
        NamePair { "e_for_e_acute_is_not_a_slip_we_look_for", "Vantor_e.TXT", "Vantor_\xC3\xA9.TXT", false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NearNameHint, NamesTheFileBesideTheExpectedOne)
{
    TemporaryFolder folder;
    std::filesystem::create_directory("de");
    folder.write("de/vantor_english_to_another_language.txt", "x");
    folder.write("de/other.TXT", "x");
    // The hint names files without their folder: "de/" appears nowhere in it.
    EXPECT_EQ(files::near_name_hint(files::Folder(), "de/Vantor_English_to_another_language.TXT"),
        " — a file named vantor_english_to_another_language.txt is in the folder: rename it to "
        "Vantor_English_to_another_language.TXT / un fichier nommé vantor_english_to_another_language.txt est dans "
        "le dossier : renommez-le Vantor_English_to_another_language.TXT");
    EXPECT_EQ(files::near_name_hint(files::Folder(), "de/Quorila_English_to_another_language.TXT"), "");
    // A folder that cannot be listed gives the empty text, not an exception.
    EXPECT_EQ(files::near_name_hint(files::Folder(), "nowhere/Vantor_English_to_another_language.TXT"), "");
}

}
