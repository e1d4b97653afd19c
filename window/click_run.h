#pragma once

#include "files/folder.h"
#include "update/run_hooks.h"
#include "window/status_texts.h"

#include <functional>
#include <string>
#include <string_view>

namespace ui {

// Shows the status area's three lines and paints them at once: a run keeps
// the thread until it ends, so nothing painted later would show before.
using ShowStatus = std::function<void(const StatusLines& lines)>;

// What a click on the button named control does, on either face: clears
// the status lines, runs the update in the folder (as its name leads now,
// see work_folder_now) with the control's row
// of the command table and the face's hooks (its error box, its
// in-progress indicator, its file layer), writes the report after it, and
// shows what the run did, or that it stopped, with the first message it
// showed, and the folder as shown_folder shows it. Whatever the run lets
// escape goes to the general error handler's box. Returns when all is over.
void run_click(std::string_view control, const files::Folder& folder, const std::string& shown_folder,
    const ShowStatus& show_status, const update::RunHooks& face);

}
