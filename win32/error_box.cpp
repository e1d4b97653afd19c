#include "win32/error_box.h"

#include "win32/wide_text.h"
#include "window/window_texts.h"

namespace ui {

void show_error_box(HWND owner, const std::string& message)
{
    // A message box shows an & as it is: its text takes no accelerator.
    ::MessageBoxW(owner, wide_from_utf8(message).c_str(), wide_from_utf8(ERROR_BOX_TITLE).c_str(),
        MB_OK | MB_ICONERROR);
}

}
