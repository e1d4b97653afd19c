/*
 * Turns the argument list into a StartUpRequest, decides whether a window has anywhere to open,
 * and builds the texts to print. The functions keep no state and read no environment themselves:
 * the caller passes the variables in and prints what comes back, so tests can call them directly.
 */
#include "ui/start_up_arguments.h"

#if !defined(QV_VERSION) || !defined(QV_VERSION_LABEL)
#error "QV_VERSION and QV_VERSION_LABEL must be defined by the build"
#endif

namespace ui {

StartUpRequest read_start_up_arguments(const std::vector<std::string>& arguments)
{
    // Help and version get a pass of their own, so that a bad option before them cannot win:
    // --frobnicate --version gives ShowVersion. The pass ends at --, after which --help is a
    // folder name.
    for (const auto& argument : arguments) {
        if (argument == "--")
            break;
        if (argument == "--help" || argument == "-h")
            return { StartUpRequest::Action::ShowHelp, {}, {} };
        if (argument == "--version")
            return { StartUpRequest::Action::ShowVersion, {}, {} };
    }

    StartUpRequest request;
    bool options_ended = false;
    for (const auto& argument : arguments) {
        if (!options_ended && argument == "--") {
            options_ended = true;
            continue;
        }
        // A lone - has size 1 and so counts as a path. Qt's own options end here too until
        // QApplication has taken them out of argv, so start_up acts on a UsageError only from its
        // second reading.
        if (!options_ended && argument.size() > 1 && argument.front() == '-')
            return { StartUpRequest::Action::UsageError, {}, "unknown option " + argument };
        if (request.path)
            return { StartUpRequest::Action::UsageError, {}, "only one folder can be given" };
        request.path = argument;
    }
    return request;
}

std::string start_up_usage_text()
{
    return std::string("Usage: ") + PROGRAM_NAME + " [--help | --version] [FOLDER]\n";
}

std::string start_up_help_text()
{
    return start_up_usage_text()
        + "\n"
          "Opens the window that updates the translation files of Quorila and Vantor.\n"
          "Each of its four buttons reads a skeleton file and an old translation file\n"
          "and writes a new translation file, all three in the folder it works in.\n"
          "That folder shows in the caption and in the two lines at the foot of the\n"
          "window, which then say what each run wrote, or that it stopped.\n"
          "\n"
          "  FOLDER     the folder to work in; a file stands for its folder.\n"
          "             Without it, the current folder.\n"
          "  --help     print this help and exit\n"
          "  --version  print the version, then the window's version label, and exit\n";
}

std::string start_up_version_text()
{
    return std::string(PROGRAM_NAME) + " " + QV_VERSION + " (" + QV_VERSION_LABEL + ")\n";
}

namespace {

bool set(const char* variable)
{
    return variable && *variable;
}

}

bool lacks_a_display(
    const std::vector<std::string>& arguments, const char* display, const char* wayland_display, const char* platform)
{
    if (set(display) || set(wayland_display) || set(platform))
        return false;
    // The option counts only with a value after it; as the last argument it names no platform.
    for (std::size_t k = 0; k < arguments.size(); ++k)
        if ((arguments[k] == "-platform" || arguments[k] == "--platform") && k + 1 < arguments.size())
            return false;
    return true;
}

std::string no_display_text()
{
    return std::string(PROGRAM_NAME)
        + ": no display (DISPLAY and WAYLAND_DISPLAY are unset): the window needs a desktop session; the command "
          "line, quorila-vantor-update, works without one\n";
}

}
