#pragma once

#include <windows.h>

namespace ui {

// The help memo has no use for tab characters, and Esc is no command of
// the window: both are left to the keyboard's navigation, so that Tab
// moves on and Esc closes nothing.
void leave_tab_and_escape_to_navigation(HWND memo);

}
