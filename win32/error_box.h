#pragma once

#include <windows.h>

#include <string>

namespace ui {

// The error box of the window: modal, owned by owner (which it disables
// while it is open), with the error icon, the message as it is and a
// single OK button. Returns once it is closed.
void show_error_box(HWND owner, const std::string& message);

}
