#pragma once

#include "window/form_layout.h"
#include "window/status_texts.h"

#include <windows.h>

#include <array>
#include <string>

namespace ui {

// Three lines across the foot of the window, as static controls of the
// form: the folder it works in, then what the last run did. A line too
// long for its width is elided in the middle; the whole of the lines is
// the tooltip of the area.
class StatusArea {
public:
    explicit StatusArea(HWND form);
    ~StatusArea();
    StatusArea(const StatusArea&) = delete;
    StatusArea& operator=(const StatusArea&) = delete;

    // Shown and painted at once.
    void show_lines(const StatusLines& lines);
    // places are in the form's client area.
    void place(const GrowingPlaces& places, HFONT font);

    HWND line(int k) const { return m_lines[static_cast<std::size_t>(k)]; }
    HWND tooltip() const { return m_tooltip; }

private:
    void show_elided();

    HWND m_form;
    std::array<HWND, STATUS_LINE_COUNT> m_lines {};
    HWND m_tooltip;
    HFONT m_font = nullptr;
    std::array<std::string, STATUS_LINE_COUNT> m_texts;
    std::wstring m_tip;
};

}
