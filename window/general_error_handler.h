#pragma once

#include <functional>

namespace ui {

// Runs one command of the window. Neither Qt's event loop nor a Windows
// window procedure can carry exceptions, so whatever the command lets escape (a range failure, or any other
// exception) stops here: the in-progress indicator is turned off, the
// error is shown in an error box, and the window goes on running.
void run_with_general_error_handler(const std::function<void()>& command);

}
