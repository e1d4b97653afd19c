#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// The window's font: 8 points at 96 dots per inch, which is a character
// height of 11 pixels (a height of -11 in the Windows font interface).
// Buttons and the in-progress label use its bold weight.
inline constexpr std::string_view WINDOW_FONT_FAMILY = "MS Sans Serif";
inline constexpr int WINDOW_FONT_PIXELS = 11;

// The backgrounds the window names: the system's button face for the
// window itself, which each face takes from its platform, and two plain
// colours for the labels.
enum class Background { ButtonFace, Red, Yellow };

struct Colour {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    bool operator==(const Colour&) const = default;
};

// The colour of a label's background; ButtonFace has none of its own.
Colour colour_of(Background background);

}
