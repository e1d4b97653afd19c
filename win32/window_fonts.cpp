/*
 * Creates the window's regular and bold GDI fonts for one density and measures text with them.
 * Both the line height and text widths come from a short-lived screen context that has the font
 * selected.
 */
#include "win32/window_fonts.h"

#include "win32/wide_text.h"
#include "window/form_layout.h"
#include "window/window_look.h"

namespace ui {

namespace {

HFONT make_font(int dpi, int weight)
{
    const auto family = wide_from_utf8(WINDOW_FONT_FAMILY);
    // A negative height asks GDI for the character height without internal leading; a positive one
    // would mean the whole cell.
    return ::CreateFontW(-scaled(WINDOW_FONT_PIXELS, dpi), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, family.c_str());
}

// Measures on a screen context, which every face of a control shares.
class ScreenContext {
public:
    explicit ScreenContext(HFONT font)
        : m_context(::GetDC(nullptr))
        , m_previous(::SelectObject(m_context, font))
    {
    }
    // The earlier font goes back first, since GDI should not delete a font still selected into a
    // context.
    ~ScreenContext()
    {
        ::SelectObject(m_context, m_previous);
        ::ReleaseDC(nullptr, m_context);
    }
    ScreenContext(const ScreenContext&) = delete;
    ScreenContext& operator=(const ScreenContext&) = delete;

    HDC get() const { return m_context; }

private:
    // Must stay declared before m_previous, whose initializer uses it.
    HDC m_context;
    HGDIOBJ m_previous;
};

}

WindowFonts::WindowFonts(int dpi)
    : m_regular(make_font(dpi, FW_NORMAL))
    , m_bold(make_font(dpi, FW_BOLD))
{
    const ScreenContext context(m_regular);
    TEXTMETRICW metrics {};
    ::GetTextMetricsW(context.get(), &metrics);
    // Ascent plus descent, without external leading.
    m_line_height = metrics.tmHeight;
}

WindowFonts::~WindowFonts()
{
    ::DeleteObject(m_bold);
    ::DeleteObject(m_regular);
}

int text_width(HFONT font, const std::wstring& text)
{
    const ScreenContext context(font);
    // Zeroed so that a failed measurement gives width 0.
    SIZE size {};
    ::GetTextExtentPoint32W(context.get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

}
