#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace console_testing {

// What a test needs of a console: made for this process, or borrowed from
// another one, and its screen read back as the user would see it.

// A console of this process's own, freed at the end of the scope; any
// console the process had before is given up.
class OwnConsole {
public:
    OwnConsole();
    ~OwnConsole();
    OwnConsole(const OwnConsole&) = delete;
    OwnConsole& operator=(const OwnConsole&) = delete;
};

// Everything the console's screen buffer holds, row after row, as UTF-8.
// A row that a long line fills goes on in the next one, so that such a line
// reads whole; shorter rows are padded with spaces, up to the last one
// written.
std::string screen_text();

// The program beside this test's own, started with the arguments in the
// console given (this process's, or with new_console a console of its own).
struct Started {
    HANDLE process = nullptr;
    DWORD id = 0;
};
Started start_beside(const std::wstring& program, const std::vector<std::wstring>& arguments, bool new_console);

// Its exit status, or none if it was still running after the time given
// (and then ended).
std::optional<DWORD> exit_status(HANDLE process, std::chrono::milliseconds time);

// Enter, pressed in the console this process is attached to.
void press_enter();

}
