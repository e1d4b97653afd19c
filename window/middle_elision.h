#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace ui {

// The width in pixels of a UTF-8 text in the font it will be shown in:
// each face measures with its own platform.
using TextWidth = std::function<int(std::string_view text)>;

// The ellipsis that stands for what was cut, in UTF-8.
inline constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";

// text as it fits width: whole when it does, otherwise its start and its
// end around an ellipsis, as much of both as fits, so that both the
// beginning and the end of a name stay readable. Cuts fall between
// characters, never inside one. The ellipsis alone when nothing more fits,
// and nothing when even that does not.
std::string elided_in_the_middle(const std::string& text, int width, const TextWidth& measure);

}
