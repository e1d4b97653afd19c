#include "win32/start_up.h"
#include "win32/wide_text.h"

#include <windows.h>

#include <cstdlib>

// The arguments come in UTF-16, as Explorer and a shortcut give them, and
// are turned into UTF-8 once, here.
int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int how)
{
    std::vector<std::string> arguments;
    for (int k = 1; k < __argc; ++k)
        arguments.push_back(ui::utf8_from_wide(__wargv[k]));
    return ui::start_up(arguments, how);
}
