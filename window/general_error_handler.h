#pragma once

#include "update/run_hooks.h"

#include <functional>

namespace ui {

// Runs one command of the window. Neither Qt's event loop nor a Windows
// window procedure can carry exceptions, so whatever the command lets
// escape (a range failure, or any other exception) stops here: the face's
// in-progress indicator is turned off, the error is shown in the face's
// error box, and the window goes on running.
void run_with_general_error_handler(const update::RunHooks& face, const std::function<void()>& command);

}
