/*
 * Shows the status texts in static controls, with one tooltip over the whole area. show_lines
 * stores the full texts and joins them for the tooltip; place stores the font and moves the
 * controls. Both then call show_elided, which fits the stored texts to the present widths, so a
 * resize needs no new text.
 */
#include "win32/status_area.h"

#include "win32/wide_text.h"
#include "win32/window_fonts.h"
#include "window/middle_elision.h"

#include <commctrl.h>

namespace ui {

namespace {

constexpr UINT_PTR TOOL = 1;

TOOLINFOW tool_of(HWND form)
{
    TOOLINFOW tool {};
    tool.cbSize = sizeof tool;
    // The form and the id together name the tool, so later messages reach the one added in the
    // constructor.
    tool.hwnd = form;
    tool.uId = TOOL;
    return tool;
}

}

StatusArea::StatusArea(HWND form)
    : m_form(form)
{
    const auto instance = reinterpret_cast<HINSTANCE>(::GetWindowLongPtrW(form, GWLP_HINSTANCE));
    for (auto& line : m_lines)
        line = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, 0,
            0, form, nullptr, instance, nullptr);
    // The lines take no mouse input, so the form sees the mouse over them
    // and the tooltip, which watches the form, shows there.
    m_tooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
        CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, form, nullptr, instance, nullptr);
    auto tool = tool_of(form);
    // The tooltip then follows the form's mouse messages by itself, with no relaying by the form.
    tool.uFlags = TTF_SUBCLASS;
    tool.lpszText = m_tip.data();
    ::SendMessageW(m_tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    // A width makes the tooltip break its text at the line feed.
    ::SendMessageW(m_tooltip, TTM_SETMAXTIPWIDTH, 0, 4000);
}

StatusArea::~StatusArea()
{
    // The form owns the tooltip, which is therefore already gone when the form was destroyed
    // first.
    if (::IsWindow(m_tooltip))
        ::DestroyWindow(m_tooltip);
}

void StatusArea::show_lines(const StatusLines& lines)
{
    m_texts = { lines.first, lines.second, lines.third };
    // The lines that say something, one under the other.
    std::string tip = m_texts[0];
    // Empty lines are skipped: "a", "" and "c" give "a\nc".
    for (std::size_t k = 1; k < m_texts.size(); ++k)
        if (!m_texts[k].empty())
            tip += "\n" + m_texts[k];
    m_tip = wide_from_utf8(tip);
    auto tool = tool_of(m_form);
    tool.lpszText = m_tip.data();
    ::SendMessageW(m_tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    show_elided();
    // A deferred paint would wait for the end of the run.
    for (auto* line : m_lines)
        ::UpdateWindow(line);
}

void StatusArea::place(const GrowingPlaces& places, HFONT font)
{
    m_font = font;
    const auto& area = places.status_area;
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
        const auto& line = places.status_lines[k];
        ::SendMessageW(m_lines[k], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        ::MoveWindow(m_lines[k], area.left + line.left, area.top + line.top, line.width, line.height, TRUE);
    }
    auto tool = tool_of(m_form);
    // The tool is a rectangle of the form, not a window, so it has to be moved along with the
    // area.
    tool.rect = { area.left, area.top, area.left + area.width, area.top + area.height };
    ::SendMessageW(m_tooltip, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
    show_elided();
}

void StatusArea::show_elided()
{
    const auto measure = [this](std::string_view text) { return text_width(m_font, wide_from_utf8(text)); };
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
        RECT room {};
        ::GetClientRect(m_lines[k], &room);
        // A client area starts at 0, so room.right is the width.
        const auto shown = wide_from_utf8(elided_in_the_middle(m_texts[k], room.right, measure));
        ::SetWindowTextW(m_lines[k], shown.c_str());
    }
}

}
