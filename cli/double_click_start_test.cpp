/*
 * Checks started_by_double_click against a table of ways to start. Just the first row meets all
 * four conditions; four others break a single one each, so dropping a condition from the function
 * makes a row fail.
 */
#include "cli/double_click_start.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* how_started;
    // Filled by position: arguments, alone, input, output.
    cli::StartFacts facts;
    bool double_click;
};

const Case cases[] = {
    { "from Explorer, by a double-click", { false, true, true, true }, true },
    { "from Explorer with a file dropped on it", { true, true, true, true }, false },
    { "in a Command Prompt, with no argument", { false, false, true, true }, false },
    { "in a Command Prompt, with a command", { true, false, true, true }, false },
    { "alone in a console, its output to a file", { false, true, true, false }, false },
    { "alone in a console, its input from a file", { false, true, false, true }, false },
    { "from a script with no console at all", { false, false, false, false }, false },
};

TEST(DoubleClickStart, OnlyAConsoleOfItsOwnWithNoArgumentWaits)
{
    for (const auto& c : cases)
        EXPECT_EQ(cli::started_by_double_click(c.facts), c.double_click) << c.how_started;
}

}
