#pragma once

#include <windows.h>

#include <string>

namespace ui {

// The window's two fonts at one density: "MS Sans Serif" of height -11 at
// 96 dots per inch, scaled to the density, regular and bold. Windows
// substitutes its nearest font where that one is missing.
class WindowFonts {
public:
    explicit WindowFonts(int dpi);
    ~WindowFonts();
    WindowFonts(const WindowFonts&) = delete;
    WindowFonts& operator=(const WindowFonts&) = delete;

    HFONT regular() const { return m_regular; }
    HFONT bold() const { return m_bold; }
    // The height of a line of the regular font, in pixels.
    int line_height() const { return m_line_height; }

private:
    HFONT m_regular;
    HFONT m_bold;
    int m_line_height;
};

// The width in pixels of a text shown in font.
int text_width(HFONT font, const std::wstring& text);

}
