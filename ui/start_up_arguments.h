#pragma once

#include "window/work_folder.h"

#include <optional>
#include <string>
#include <vector>

namespace ui {

inline constexpr const char* PROGRAM_NAME = "quorila-vantor-updating";

// What the command line asks of the program.
struct StartUpRequest {
    enum class Action { OpenWindow, ShowHelp, ShowVersion, UsageError };
    Action action = Action::OpenWindow;
    // The folder to work in, or a file standing for its folder; without
    // it, the current folder.
    std::optional<std::string> path;
    std::string error; // for UsageError
};

// Reads the arguments, without the program's name. --help and --version
// win over anything else given with them.
StartUpRequest read_start_up_arguments(const std::vector<std::string>& arguments);

// Whether the window has nowhere to open: DISPLAY and WAYLAND_DISPLAY are
// unset (or empty), and neither QT_QPA_PLATFORM (platform) nor a -platform
// argument names a platform of its own, as the offscreen one of the tests.
// A variable that is not set is given as nullptr.
bool lacks_a_display(
    const std::vector<std::string>& arguments, const char* display, const char* wayland_display, const char* platform);

// Each ends with a line feed. The version text gives the window's version
// label after the version.
std::string start_up_usage_text();
std::string start_up_help_text();
std::string start_up_version_text();
// Said instead of starting a window that has no display to open on.
std::string no_display_text();

}
