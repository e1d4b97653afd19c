#pragma once

#include "window/window_look.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace ui {

struct Point {
    int x;
    int y;

    bool operator==(const Point&) const = default;
};

struct Size {
    int width;
    int height;

    bool operator==(const Size&) const = default;
};

struct Rect {
    int left;
    int top;
    int width;
    int height;

    bool operator==(const Rect&) const = default;
};

enum class ControlKind { Label, Button, Memo };

// One control of the window, as it was drawn: its place in client pixels at
// 96 dots per inch, its caption in UTF-8 (the memo's text is the help
// text), and its look.
struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    Rect place;
    std::string_view caption;
    bool bold;
    Background background;
    bool visible_at_start;
};

// Every control, in the order a face makes them.
std::span<const ControlSpec> controls();

// The control of that name; a name of no control is a mistake of the
// face's, which throws std::logic_error.
const ControlSpec& control_named(std::string_view name);

// The keyboard's order; no button is a default one and no caption has an
// accelerator.
inline constexpr std::array<std::string_view, 5> TAB_ORDER {
    "Aide", "MIS_A_JOUR_VANTOR", "Mise_a_jour_Quorila", "Vantor_updating", "Quorila_updating"
};

// Where the window's outer top-left corner opens on the screen.
inline constexpr Point OUTER_TOP_LEFT { 387, 182 };

// The client area that the window's outer size of 674 x 331 left inside
// the frame it was drawn for; the status area comes below it.
inline constexpr Size CLIENT_SIZE { 666, 304 };

// The density the places were drawn for. At another, every length is
// scaled by dpi / 96, the fonts' too.
inline constexpr int DESIGN_DPI = 96;

// length at dpi, rounded to the nearest pixel, halves away from zero.
int scaled(int length, int dpi);
Rect scaled(const Rect& place, int dpi);

// The lines of the status area: the figures or the stop, the files, the
// warnings; from the start, so that none is lost to eliding.
inline constexpr std::size_t STATUS_LINE_COUNT = 3;

// The places that change with the window's size. The status area is its
// lines of the font high with a margin above and below; its lines are
// placed inside it.
struct GrowingPlaces {
    Rect aide;
    Rect status_area;
    std::array<Rect, STATUS_LINE_COUNT> status_lines;

    bool operator==(const GrowingPlaces&) const = default;
};

// line_height is a line of the window's font at dpi.
int status_area_height(int line_height, int dpi);

// The lines inside a status area of that width, one under the other.
std::array<Rect, STATUS_LINE_COUNT> status_line_places(int status_width, int line_height, int dpi);

// The client size at start, which is also the smallest.
Size client_size_at_start(int line_height, int dpi);

// The memo and the status area take what the client area has beyond its
// size at start; the buttons and labels keep their places and sizes.
GrowingPlaces growing_places(Size client, int line_height, int dpi);

}
