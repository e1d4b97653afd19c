// The window's places: scaled to the screen's density, and shared out when
// the window grows.

#include "window/form_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using ui::GrowingPlaces;
using ui::Rect;
using ui::Size;

namespace {

struct Scaling {
    int length;
    int dpi;
    int scaled;
};

// Each density is worked as length times dpi plus 48, over 96. The last row gives 72 + 48 = 120,
// hence 1: a one-pixel length does not vanish at that lower density.
const Scaling SCALINGS[] = {
    { 665, 96, 665 },
    { -1, 96, -1 },
    { 13, 144, 20 }, // 19.5
    { -1, 144, -2 }, // -1.5: halves away from zero, both ways
    { 209, 144, 314 }, // 313.5
    { 11, 120, 14 }, // 13.75
    { 18, 192, 36 },
    { 1, 72, 1 }, // 0.75
};

TEST(FormLayout, ScalesByDensityToTheNearestPixel)
{
    for (const auto& s : SCALINGS)
        EXPECT_EQ(ui::scaled(s.length, s.dpi), s.scaled) << s.length << " at " << s.dpi;
}

// One window size and the complete places expected from it. In the "grown" row the client gains
// 766 - 666 = 100 across and 397 - 347 = 50 down, so the memo becomes 764 by 259 and the status
// area's top moves from 304 to 354.
struct Growth {
    const char* name;
    int dpi;
    int line_height;
    Size client;
    GrowingPlaces places;
};

// The status area holds three lines of the font and its margins.
const Growth GROWTHS[] = {
    { "at start", 96, 13, { 666, 347 },
        { { 1, 94, 664, 209 }, { 0, 304, 666, 43 },
            { { { 2, 2, 662, 13 }, { 2, 15, 662, 13 }, { 2, 28, 662, 13 } } } } },
    { "grown", 96, 13, { 766, 397 },
        { { 1, 94, 764, 259 }, { 0, 354, 766, 43 },
            { { { 2, 2, 762, 13 }, { 2, 15, 762, 13 }, { 2, 28, 762, 13 } } } } },
    // A frame that cannot shrink further still leaves the places at start.
    { "smaller than at start", 96, 13, { 600, 300 },
        { { 1, 94, 664, 209 }, { 0, 304, 666, 43 },
            { { { 2, 2, 662, 13 }, { 2, 15, 662, 13 }, { 2, 28, 662, 13 } } } } },
    { "at 144 dots per inch", 144, 20, { 999, 522 },
        { { 2, 141, 996, 314 }, { 0, 456, 999, 66 },
            { { { 3, 3, 993, 20 }, { 3, 23, 993, 20 }, { 3, 43, 993, 20 } } } } },
    { "grown at 144 dots per inch", 144, 20, { 1009, 542 },
        { { 2, 141, 1006, 334 }, { 0, 476, 1009, 66 },
            { { { 3, 3, 1003, 20 }, { 3, 23, 1003, 20 }, { 3, 43, 1003, 20 } } } } },
};

class GrowingWindow : public testing::TestWithParam<Growth> { };

TEST_P(GrowingWindow, MemoAndStatusAreaTakeWhatTheWindowGains)
{
    const auto& g = GetParam();
    EXPECT_EQ(ui::growing_places(g.client, g.line_height, g.dpi), g.places);
}

// GoogleTest accepts only letters, digits and underscores in these names, so the spaces are
// replaced.
INSTANTIATE_TEST_SUITE_P(Sizes, GrowingWindow, testing::ValuesIn(GROWTHS), [](const auto& info) {
    std::string name = info.param.name;
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
});

TEST(FormLayout, ClientSizeAtStartHoldsTheStatusAreaBelowTheMemo)
{
    // The height is 304 + 43 at 96 and 456 + 66 at 144. The extra parentheses keep the macro from
    // splitting its arguments at the comma inside the braces.
    EXPECT_EQ(ui::client_size_at_start(13, 96), (Size { 666, 347 }));
    EXPECT_EQ(ui::client_size_at_start(20, 144), (Size { 999, 522 }));
}

// Every control the keyboard reaches exists, once; the labels take no
// focus.
TEST(FormLayout, TabOrderNamesTheMemoAndTheButtons)
{
    std::vector<std::string> reached;
    for (const auto& control : ui::controls())
        if (control.kind != ui::ControlKind::Label)
            reached.emplace_back(control.name);
    std::vector<std::string> ordered(ui::TAB_ORDER.begin(), ui::TAB_ORDER.end());
    // Checked before sorting, which loses the keyboard's order.
    EXPECT_EQ(ordered.front(), "Aide");
    // The table and the tab order list the controls differently, so both are sorted; a missing,
    // extra or repeated name still makes them differ.
    std::sort(reached.begin(), reached.end());
    std::sort(ordered.begin(), ordered.end());
    EXPECT_EQ(ordered, reached);
}

TEST(FormLayout, ControlNamedFindsEachAndRefusesOthers)
{
    // Comparing addresses shows that the table's own entry is returned, and also that names are
    // unique: a second entry of the same name would find the first.
    for (const auto& control : ui::controls())
        EXPECT_EQ(&ui::control_named(control.name), &control);
    EXPECT_THROW(ui::control_named("Form1"), std::logic_error);
}

}
