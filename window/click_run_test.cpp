// The run of a click as both faces share it: the row chosen, the files
// written, the boxes, the in-progress indicator and the status lines, in a
// temporary folder; and the folder a click works in, the one the work
// folder's name leads to at the click.

#include "testing/button_rows.h"
#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/recorded_indicator.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"
#include "window/click_run.h"
#include "window/work_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using testing_support::CapturedErrors;
using testing_support::RecordedIndicator;
using testing_support::TemporaryFolder;
using ui::StatusLines;

namespace {

const auto& ROWS = testing_support::BUTTON_ROWS;

enum class Failure { None, SkeletonMissing, SkeletonTooLong, UnknownControl };

struct Case {
    const char* name;
    int row;
    Failure failure;
    std::vector<std::string> boxes;
    std::vector<std::string> indicator;
    bool written;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    for (int row = 0; row < 4; ++row)
        all.push_back({ ROWS[row].control, row, Failure::None, {}, { "on", "off" }, true });
    all.push_back({ "skeleton_missing", 2, Failure::SkeletonMissing,
        { std::string("Impossible d'ouvrir le fichier ") + ROWS[2].skeleton + " en lecture." + testing_support::NOT_FOUND,
            std::string("No presence of the file / Pas de pr\xC3\xA9sence du fichier ") + ROWS[2].skeleton },
        {}, false });
    // The general error handler turns the indicator off, though it was
    // never on.
    all.push_back({ "range_failure", 0, Failure::SkeletonTooLong,
        { std::string("More than 100000 lines in the file / Plus de 100000 lignes dans le fichier ")
            + ROWS[0].skeleton },
        { "off" }, false });
    all.push_back({ "unknown_control", 0, Failure::UnknownControl,
        { "Unexpected error / Erreur inattendue : no command for the control Form1" }, { "off" }, false });
    return all;
}

class ClickRun : public testing::TestWithParam<Case> { };

TEST_P(ClickRun, WritesItsOwnFilesAndSaysWhatItDid)
{
    const auto& c = GetParam();
    const auto& chosen = ROWS[c.row];
    TemporaryFolder folder;
    testing_support::write_every_row_input(folder);
    if (c.failure == Failure::SkeletonMissing)
        std::filesystem::remove(folder.path() / text::path_from_utf8(chosen.skeleton));
    if (c.failure == Failure::SkeletonTooLong)
        folder.write(chosen.skeleton, testing_support::too_many_lines());
    CapturedErrors boxes;
    RecordedIndicator indicator;
    std::vector<StatusLines> shown;

    ui::run_click(c.failure == Failure::UnknownControl ? "Form1" : chosen.control, files::Folder(), "C:\\translations",
        [&shown](const StatusLines& lines) { shown.push_back(lines); }, { boxes.box(), indicator.indicator(), {}, nullptr });

    EXPECT_EQ(boxes.messages(), c.boxes);
    EXPECT_EQ(indicator.calls, c.indicator);
    const auto expected_written
        = c.written ? std::vector<std::string> { chosen.new_translation, chosen.report } : std::vector<std::string> {};
    EXPECT_EQ(testing_support::written_files(folder), expected_written);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], (StatusLines { "", "", "" }));
    // A stopped run keeps the first words of its first box in sight.
    const auto after = c.written
        ? StatusLines { testing_support::FIGURES,
              std::string("New file / Nouveau fichier : ") + chosen.new_translation + " - Report / Rapport : "
                  + chosen.report,
              "" }
        : StatusLines { testing_support::STOPPED + c.boxes.front(), "Folder / Dossier : C:\\translations", "" };
    EXPECT_EQ(shown[1], after);
    if (c.written) {
        EXPECT_EQ(folder.read(chosen.new_translation), std::string("A\r\nUn ") + chosen.control + "\r\nB\r\n\r\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Clicks, ClickRun, testing::ValuesIn(cases()),
    [](const auto& info) { return std::string(info.param.name); });

// The window opened on a folder, then the folder changed before the click:
// removed and made again under its name (put back from a copy, unpacked
// again), the click works in the folder the translator sees there; renamed,
// in the folder the window opened, where it now is (on POSIX).
enum class Change { None, RemovedAndMadeAgain, Renamed };

struct Later {
    const char* name;
    Change change;
    const char* works_in;
};

const Later LATER[] = {
    { "unchanged", Change::None, "work" },
    { "removed_and_made_again", Change::RemovedAndMadeAgain, "work" },
#ifndef _WIN32
    // Windows holds the folder by its name alone.
    { "renamed", Change::Renamed, "moved" },
#endif
};

void PrintTo(const Later& later, std::ostream* out)
{
    *out << later.name;
}

class ClickInWorkFolder : public testing::TestWithParam<Later> { };

TEST_P(ClickInWorkFolder, IsInTheFolderItsNameLeadsTo)
{
    namespace fs = std::filesystem;
    const auto& row = ROWS[0];
    TemporaryFolder folder;
    fs::create_directory("work");
    files::Folder held;
    ASSERT_FALSE(ui::open_work_folder("work", held).has_value());
    if (GetParam().change == Change::RemovedAndMadeAgain) {
        fs::remove_all("work");
        fs::create_directory("work");
    }
    if (GetParam().change == Change::Renamed)
        fs::rename("work", "moved");
    const std::string there = std::string(GetParam().works_in) + "/";
    folder.write(there + row.skeleton, testing_support::SKELETON);
    folder.write(there + row.old_translation, testing_support::old_file_for(row));
    CapturedErrors boxes;
    RecordedIndicator indicator;

    ui::run_click(row.control, held, "work", [](const StatusLines&) {}, { boxes.box(), indicator.indicator(), {}, nullptr });

    EXPECT_EQ(boxes.messages(), std::vector<std::string> {});
    EXPECT_EQ(folder.read(there + row.new_translation), testing_support::new_file_for(row));
}

INSTANTIATE_TEST_SUITE_P(Changes, ClickInWorkFolder, testing::ValuesIn(LATER),
    [](const auto& info) { return std::string(info.param.name); });

}
