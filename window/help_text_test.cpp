// The help memo's text as each face takes it.

#include "window/help_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

namespace {

TEST(HelpText, EightyLinesInThreeSections)
{
    const auto lines = ui::help_lines();
    // An assertion that ends the test on failure, since the indices below would otherwise read
    // past a shorter table.
    ASSERT_EQ(lines.size(), 80u);
    EXPECT_EQ(lines[0], "Updating of the translation files");
    EXPECT_EQ(lines[28], "Mis \xC3\xA0 jour des fichiers de traduction");
    // The literal is split because a hexadecimal escape takes in every hex digit after it, and the
    // "a" would be one.
    EXPECT_EQ(lines[56], "Puesta al d\xC3\xAD" "a de los ficheros de traduccion");
    for (const int separator : { 26, 54 }) {
        EXPECT_EQ(lines[separator], std::string(82, '*'));
        EXPECT_EQ(lines[separator - 1], "");
        EXPECT_EQ(lines[separator + 1], "");
    }
    EXPECT_EQ(lines[78], "");
    EXPECT_EQ(lines[79], "");
}

// Each section names the report and the kept earlier file: the files the
// program writes beside the new one.
TEST(HelpText, EachSectionTellsOfTheReportAndTheKeptFile)
{
    const auto lines = ui::help_lines();
    // Each range excludes its end, so the separators at 26 and 54 and the empty lines after them
    // belong to no section.
    const std::pair<std::size_t, std::size_t> sections[] = { { 0, 26 }, { 28, 54 }, { 56, 80 } };
    for (const auto& [first, end] : sections) {
        int report = 0;
        int kept = 0;
        for (auto line = first; line < end; ++line) {
            // Adds one for each line holding either spelling, however often it occurs there; the
            // French and Spanish sections both use "Rapport_".
            report += lines[line].find("Report_") != std::string_view::npos
                || lines[line].find("Rapport_") != std::string_view::npos;
            kept += lines[line].find("\".bak\"") != std::string_view::npos;
        }
        EXPECT_EQ(report, 1) << "section from line " << first;
        EXPECT_EQ(kept, 1) << "section from line " << first;
    }
}

// The Windows edit control breaks lines at CR LF only.
TEST(HelpText, JoinedByTheLineEndAsked)
{
    const auto with_line_feeds = ui::help_text();
    const auto with_cr_lf = ui::help_text("\r\n");
    EXPECT_EQ(std::count(with_line_feeds.begin(), with_line_feeds.end(), '\n'), 79);
    EXPECT_EQ(with_line_feeds.find('\r'), std::string::npos);
    // Dropping the carriage returns must give back the line-feed text, and the size shows that
    // exactly 79 were added.
    std::string back;
    for (const char byte : with_cr_lf)
        if (byte != '\r')
            back += byte;
    EXPECT_EQ(back, with_line_feeds);
    EXPECT_EQ(with_cr_lf.size(), with_line_feeds.size() + 79);
    // The two empty lines at the end leave two line ends there.
    EXPECT_TRUE(with_cr_lf.ends_with("\r\n\r\n"));
}

}
