/*
 * Subclasses an edit control so that, when asked which keys it wants, it no longer claims Tab or
 * Esc and the dialog navigation gets them.
 */
#include "win32/memo_keys.h"

#include <commctrl.h>

namespace ui {

namespace {

LRESULT CALLBACK memo_procedure(HWND memo, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR)
{
    if (message == WM_GETDLGCODE) {
        auto code = ::DefSubclassProc(memo, message, wparam, lparam);
        // Null when the question is not about a particular message.
        const auto* key = reinterpret_cast<const MSG*>(lparam);
        if (key && key->message == WM_KEYDOWN && (key->wParam == VK_TAB || key->wParam == VK_ESCAPE))
            code &= ~(DLGC_WANTALLKEYS | DLGC_WANTTAB | DLGC_WANTMESSAGE);
        return code;
    }
    return ::DefSubclassProc(memo, message, wparam, lparam);
}

}

void leave_tab_and_escape_to_navigation(HWND memo)
{
    ::SetWindowSubclass(memo, memo_procedure, 1, 0);
}

}
