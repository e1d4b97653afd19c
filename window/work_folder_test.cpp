// The folder the window works in, from the path it is given: a folder, or a
// file standing for its folder, whatever characters its name holds, opened
// without changing the current folder.

#include "files/file_layer.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"
#include "window/work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using testing_support::TemporaryFolder;

namespace {

// Accents, a German word and Japanese: a name no 8-bit code page spells.
const std::string FOLDER = "Donn\xC3\xA9" "es/\xC3\x9C" "bersetzungen/\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";

struct Case {
    const char* name;
    std::string given; // under the temporary folder
    bool absolute;
    std::string works_in; // empty when refused
};

const Case CASES[] = {
    { "folder", FOLDER, false, FOLDER },
    { "absolute folder", FOLDER, true, FOLDER },
    { "file for its folder", FOLDER + "/Vantor_fran\xC3\xA7" "ais_vers_autre_langue.TXT", true, FOLDER },
    { "missing", FOLDER + "/absent", false, "" },
};

class WorkFolder : public testing::TestWithParam<Case> { };

TEST_P(WorkFolder, IsOpenedWhileTheCurrentFolderStays)
{
    const auto& c = GetParam();
    TemporaryFolder temporary;
    std::filesystem::create_directories(text::path_from_utf8(FOLDER));
    temporary.write(FOLDER + "/Vantor_fran\xC3\xA7" "ais_vers_autre_langue.TXT", "A\r\n\r\n");
    const auto root = std::filesystem::current_path();
    const auto given = c.absolute ? text::utf8_from_path(root / text::path_from_utf8(c.given)) : c.given;

    files::Folder opened;
    const auto failure = ui::open_work_folder(given, opened);

    EXPECT_EQ(std::filesystem::current_path(), root);
    if (c.works_in.empty()) {
        ASSERT_TRUE(failure.has_value());
        EXPECT_NE(failure->find(given), std::string::npos) << *failure;
        EXPECT_TRUE(opened.is_current());
    } else {
        EXPECT_FALSE(failure.has_value()) << *failure;
        EXPECT_TRUE(std::filesystem::equivalent(
            text::path_from_utf8(opened.absolute_name()), root / text::path_from_utf8(c.works_in)));
        // Its names resolve there, not in the current folder.
        EXPECT_EQ(files::file_layer().kind_of(opened, "Vantor_fran\xC3\xA7" "ais_vers_autre_langue.TXT"),
            files::FileKind::Regular);
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, WorkFolder, testing::ValuesIn(CASES), [](const auto& info) {
    std::string name = info.param.name;
    for (auto& c : name)
        if (c == ' ')
            c = '_';
    return name;
});

}
