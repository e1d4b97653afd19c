/*
 * Builds the program's main window from a table of controls, lays it out for the screen's density
 * and turns button clicks into update runs. The constructor creates the window under the default
 * procedure, stores the object's address in it and only then puts its own procedure in place,
 * which hands messages to handle_message. A click goes from control id to control name and on to
 * run_click, together with the hooks and a callback that fills the status area. Handles in
 * m_controls stand at the same indexes as the entries of controls(). Layout needs the fonts and
 * m_dpi, so take_density comes before anything that measures.
 */
#include "win32/FICHE_PRINCIPALE_UPDATING.h"

#include "text/utf8_path.h"
#include "win32/error_box.h"
#include "win32/memo_keys.h"
#include "win32/status_area.h"
#include "win32/wide_text.h"
#include "win32/window_fonts.h"
#include "window/click_run.h"
#include "window/form_layout.h"
#include "window/help_text.h"
#include "window/status_texts.h"
#include "window/window_texts.h"

#include <filesystem>
#include <system_error>

namespace ui {

namespace {

constexpr wchar_t CLASS_NAME[] = L"TForm1";
// Far from IDOK and IDCANCEL, which the keyboard's navigation sends for
// Enter and Esc: neither is a command of the window.
constexpr int FIRST_CONTROL_ID = 100;
// WS_CLIPCHILDREN keeps the form's background from being painted over its controls.
constexpr DWORD FORM_STYLE = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD FORM_EXTENDED_STYLE = 0;

HINSTANCE this_module()
{
    return ::GetModuleHandleW(nullptr);
}

void register_class()
{
    // The static is initialised on the first call only, so a second window in the same process
    // does not register the class again.
    static const bool registered = [] {
        WNDCLASSEXW form_class {};
        form_class.cbSize = sizeof form_class;
        // The messages sent while the window is being created get the default handling, as the
        // window does not yet hold the object's address.
        form_class.lpfnWndProc = ::DefWindowProcW;
        form_class.hInstance = this_module();
        // The project's icon, when the program carries it; Windows's own
        // otherwise.
        form_class.hIcon = ::LoadIconW(this_module(), MAKEINTRESOURCEW(1));
        form_class.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
        // Windows takes a system colour as class brush by its index plus one, since an index of 0
        // would read as no brush.
        form_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        form_class.lpszClassName = CLASS_NAME;
        return ::RegisterClassExW(&form_class) != 0;
    }();
    (void)registered;
}

std::string folder_shown(const files::Folder& folder)
{
    // A name of "." gives no absolute path to show, hence the question mark. Otherwise "C:/a/../b"
    // is shown as "C:\b".
    const auto name = folder.absolute_name();
    // As Windows shows it: drive letter and backslashes.
    return name == "." ? std::string("?")
                       : text::utf8_from_path(text::path_from_utf8(name).lexically_normal().make_preferred());
}

COLORREF colour_ref(Background background)
{
    const auto colour = colour_of(background);
    return RGB(colour.red, colour.green, colour.blue);
}

HWND make_control(HWND form, const ControlSpec& described, int id)
{
    const auto caption = wide_from_utf8(described.caption);
    DWORD style = WS_CHILD | (described.visible_at_start ? WS_VISIBLE : 0);
    DWORD extended = 0;
    const wchar_t* kind = L"STATIC";
    switch (described.kind) {
    case ControlKind::Label:
        // No & of a text becomes an accelerator.
        style |= SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX;
        break;
    case ControlKind::Button:
        // A plain push button: none is the default one.
        kind = L"BUTTON";
        style |= WS_TABSTOP | BS_PUSHBUTTON;
        break;
    case ControlKind::Memo:
        // Long lines wrap at the memo's width: a vertical scroll bar only.
        kind = L"EDIT";
        style |= WS_TABSTOP | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN;
        extended = WS_EX_CLIENTEDGE;
        break;
    }
    // A child window takes its id in the menu parameter, and WM_COMMAND brings it back in its low
    // word. Place and size stay 0 until take_density sets them.
    return ::CreateWindowExW(extended, kind, caption.c_str(), style, 0, 0, 0, 0, form,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), this_module(), nullptr);
}

}

TForm1::TForm1(files::Folder work_folder)
    : m_work_folder(std::move(work_folder))
    , m_red(::CreateSolidBrush(colour_ref(Background::Red)))
    , m_yellow(::CreateSolidBrush(colour_ref(Background::Yellow)))
{
    register_class();
    m_shown_folder = folder_shown(m_work_folder);
    const auto caption = wide_from_utf8(window_caption(m_shown_folder));
    // Created hidden and with no size: the outer size depends on the density, which is asked of
    // the window itself.
    m_form = ::CreateWindowExW(FORM_EXTENDED_STYLE, CLASS_NAME, caption.c_str(), FORM_STYLE, OUTER_TOP_LEFT.x,
        OUTER_TOP_LEFT.y, 0, 0, nullptr, nullptr, this_module(), nullptr);
    ::SetWindowLongPtrW(m_form, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(m_form, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::window_procedure));

    // The controls and the status area must exist first, as take_density sends them their fonts
    // and places.
    make_controls();
    take_density(static_cast<int>(::GetDpiForWindow(m_form)));
    const auto start = client_size_at_start(m_fonts->line_height(), m_dpi);
    const auto outer = outer_size_of({ start.width, start.height });
    ::SetWindowPos(m_form, nullptr, OUTER_TOP_LEFT.x, OUTER_TOP_LEFT.y, outer.cx, outer.cy,
        SWP_NOZORDER | SWP_NOACTIVATE);
    place_growing_controls();
    // Lines are elided to the width of their controls, so they are placed before they get their
    // text.
    m_status->show_lines(status_at_start(m_shown_folder));

    // Both hooks keep this, which holds because the class can be neither copied nor moved. m_form
    // is read when a box opens, not now.
    m_hooks.error_box = [this](const std::string& message) { show_error_box(m_form, message); };
    m_hooks.in_progress = [this](bool in_progress) { set_in_progress(in_progress); };
}

TForm1::~TForm1()
{
    // m_form is null once the user has closed the window. Destroying the form destroys its child
    // controls with it.
    if (m_form)
        ::DestroyWindow(m_form);
    // The brushes go after the window that paints with them. The fonts go later still, as members,
    // after this body.
    m_status.reset();
    ::DeleteObject(m_yellow);
    ::DeleteObject(m_red);
}

void TForm1::show(int how)
{
    ::ShowWindow(m_form, how);
    ::UpdateWindow(m_form);
    ::SetFocus(control("Aide"));
}

HWND TForm1::control(std::string_view name) const
{
    const auto all = controls();
    for (std::size_t k = 0; k < all.size(); ++k)
        if (all[k].name == name)
            return m_controls[k];
    return nullptr;
}

HWND TForm1::status_line(int k) const
{
    return m_status->line(k);
}

HWND TForm1::status_tooltip() const
{
    return m_status->tooltip();
}

void TForm1::make_controls()
{
    const auto all = controls();
    // The id is 100 plus the place in the table, so the third control gets 102, and clicked
    // subtracts the 100 again.
    for (std::size_t k = 0; k < all.size(); ++k)
        m_controls.push_back(make_control(m_form, all[k], FIRST_CONTROL_ID + static_cast<int>(k)));
    // A limit of 0 lifts the edit control's default limit on the text that can be typed.
    auto* aide = control("Aide");
    ::SendMessageW(aide, EM_SETLIMITTEXT, 0, 0);
    ::SetWindowTextW(aide, wide_from_utf8(help_text("\r\n")).c_str());
    leave_tab_and_escape_to_navigation(aide);
    // The keyboard follows the order of the children, first to last.
    HWND previous = HWND_TOP;
    for (const auto name : TAB_ORDER) {
        // Each control is put right behind the previous one, the first at the top.
        auto* next = control(name);
        ::SetWindowPos(next, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        previous = next;
    }
    m_status = std::make_unique<StatusArea>(m_form);
}

void TForm1::take_density(int dpi)
{
    // Set before the layout below, which reads it. A width of 664 in the table becomes 996 at 144
    // dots per inch.
    m_dpi = dpi;
    auto fonts = std::make_unique<WindowFonts>(dpi);
    const auto all = controls();
    for (std::size_t k = 0; k < all.size(); ++k) {
        const auto place = scaled(all[k].place, dpi);
        auto* font = all[k].bold ? fonts->bold() : fonts->regular();
        ::SendMessageW(m_controls[k], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        ::MoveWindow(m_controls[k], place.left, place.top, place.width, place.height, TRUE);
    }
    // The controls let go of the old fonts before they are deleted.
    m_fonts = std::move(fonts);
    // The loop gave the memo its place from the table; this stretches it to the present client
    // area.
    place_growing_controls();
}

void TForm1::place_growing_controls()
{
    // A size message can arrive before the first take_density, when there is no line height to lay
    // out with.
    if (!m_fonts)
        return;
    RECT client {};
    ::GetClientRect(m_form, &client);
    const auto places = growing_places({ client.right, client.bottom }, m_fonts->line_height(), m_dpi);
    const auto& aide = places.aide;
    ::MoveWindow(control("Aide"), aide.left, aide.top, aide.width, aide.height, TRUE);
    m_status->place(places, m_fonts->regular());
}

SIZE TForm1::outer_size_of(SIZE client) const
{
    // The frame is added around a client area that starts at 0, so left and top turn negative.
    // With a frame of 8 at the sides and foot and 31 at the top, 700 by 500 becomes (-8, -31, 708,
    // 508), that is 716 by 539.
    RECT outer { 0, 0, client.cx, client.cy };
    ::AdjustWindowRectExForDpi(&outer, FORM_STYLE, FALSE, FORM_EXTENDED_STYLE, static_cast<UINT>(m_dpi));
    return { outer.right - outer.left, outer.bottom - outer.top };
}

void TForm1::set_in_progress(bool in_progress)
{
    // SW_SHOWNA shows the label without activating it.
    auto* label = control("En_Cours");
    ::ShowWindow(label, in_progress ? SW_SHOWNA : SW_HIDE);
    // A deferred paint would wait for the message loop, which the run does
    // not give back until it ends.
    if (in_progress)
        ::UpdateWindow(label);
}

void TForm1::Vantor_updatingClick()
{
    run_command_of("Vantor_updating");
}

void TForm1::Quorila_updatingClick()
{
    run_command_of("Quorila_updating");
}

void TForm1::MIS_A_JOUR_VANTORClick()
{
    run_command_of("MIS_A_JOUR_VANTOR");
}

void TForm1::Mise_a_jour_QuorilaClick()
{
    run_command_of("Mise_a_jour_Quorila");
}

void TForm1::run_command_of(std::string_view control)
{
    run_click(
        control, m_work_folder, m_shown_folder, [this](const StatusLines& lines) { m_status->show_lines(lines); },
        m_hooks);
}

void TForm1::clicked(int id)
{
    const auto all = controls();
    const auto index = id - FIRST_CONTROL_ID;
    // Enter and Esc arrive as ids 1 and 2, which give -99 and -98 and stop here. The labels and
    // the memo pass but match no name below.
    if (index < 0 || index >= static_cast<int>(all.size()))
        return;
    const auto name = all[static_cast<std::size_t>(index)].name;
    if (name == "Vantor_updating")
        Vantor_updatingClick();
    else if (name == "Quorila_updating")
        Quorila_updatingClick();
    else if (name == "MIS_A_JOUR_VANTOR")
        MIS_A_JOUR_VANTORClick();
    else if (name == "Mise_a_jour_Quorila")
        Mise_a_jour_QuorilaClick();
}

LRESULT TForm1::label_colours(HDC context, HWND label)
{
    const auto all = controls();
    // The status lines are not in m_controls, so they fall through to the button face colours.
    for (std::size_t k = 0; k < all.size(); ++k) {
        if (m_controls[k] != label || all[k].background == Background::ButtonFace)
            continue;
        ::SetTextColor(context, RGB(0, 0, 0));
        ::SetBkColor(context, colour_ref(all[k].background));
        // The form owns this brush: Windows paints with it but does not delete it. The background
        // colour set above matches it, so the text has no box of another colour around it.
        return reinterpret_cast<LRESULT>(all[k].background == Background::Red ? m_red : m_yellow);
    }
    ::SetTextColor(context, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkColor(context, ::GetSysColor(COLOR_BTNFACE));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
}

LRESULT CALLBACK TForm1::window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    auto* form = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
    // There is no object once WM_NCDESTROY has cleared the address; later messages get the default
    // handling.
    if (!form)
        return ::DefWindowProcW(window, message, wparam, lparam);
    return form->handle_message(message, wparam, lparam);
}

LRESULT TForm1::handle_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    switch (message) {
    case WM_COMMAND:
        // The memo reports its changes through WM_COMMAND too, with other codes.
        if (HIWORD(wparam) == BN_CLICKED)
            clicked(LOWORD(wparam));
        return 0;
    case WM_CTLCOLORSTATIC:
        return label_colours(reinterpret_cast<HDC>(wparam), reinterpret_cast<HWND>(lparam));
    case WM_SIZE:
        place_growing_controls();
        return 0;
    case WM_GETMINMAXINFO:
        // Windows limits the outer size, so the client size at start is converted with its frame.
        if (m_fonts) {
            const auto start = client_size_at_start(m_fonts->line_height(), m_dpi);
            const auto smallest = outer_size_of({ start.width, start.height });
            reinterpret_cast<MINMAXINFO*>(lparam)->ptMinTrackSize = { smallest.cx, smallest.cy };
        }
        return 0;
    case WM_DPICHANGED: {
        // Taken before the move, so that the size message the move causes is laid out with the new
        // fonts and density.
        take_density(LOWORD(wparam));
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        ::SetWindowPos(m_form, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
            suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        place_growing_controls();
        return 0;
    }
    case WM_DESTROY:
        // The quit message ends the loop in start_up. Without the flag, closing a window leaves
        // the thread's queue without one.
        if (m_ends_program)
            ::PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY: {
        // Closed by the user: the object outlives its window.
        auto* window = m_form;
        ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        // The handle is kept in a local because the default procedure still needs it after m_form
        // is cleared.
        m_form = nullptr;
        return ::DefWindowProcW(window, message, wparam, lparam);
    }
    default:
        return ::DefWindowProcW(m_form, message, wparam, lparam);
    }
}

}
