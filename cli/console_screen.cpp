/*
 * Gives a process its own console, starts programs, reads back what the screen shows and presses
 * Enter. The screen and the input are opened by name on each call, so both act on the console the
 * process is attached to at that moment, and an OwnConsole has to exist before them if its console
 * is the one meant. The process handle from start_beside goes to exit_status, which closes it, so
 * it serves for one such call.
 */
#include "cli/console_screen.h"

#include "text/utf16.h"

#include <stdexcept>

namespace console_testing {

namespace {

HANDLE open_console(const wchar_t* name)
{
    // CONOUT$ and CONIN$ reach the console itself even when the standard streams are redirected.
    const HANDLE handle = ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        throw std::runtime_error("no console to open");
    return handle;
}

std::wstring quoted(const std::wstring& argument)
{
    return L"\"" + argument + L"\"";
}

}

OwnConsole::OwnConsole()
{
    ::FreeConsole();
    // A process has one console at most, so this fails unless the earlier one was let go first.
    if (!::AllocConsole())
        throw std::runtime_error("cannot make a console");
}

OwnConsole::~OwnConsole()
{
    ::FreeConsole();
}

std::string screen_text()
{
    const HANDLE screen = open_console(L"CONOUT$");
    CONSOLE_SCREEN_BUFFER_INFO info;
    if (!::GetConsoleScreenBufferInfo(screen, &info)) {
        ::CloseHandle(screen);
        throw std::runtime_error("cannot read the console's size");
    }
    const auto cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
    std::u16string characters(cells, u' ');
    DWORD read = 0;
    const bool done = ::ReadConsoleOutputCharacterW(screen, reinterpret_cast<wchar_t*>(characters.data()), cells,
                                                    COORD { 0, 0 }, &read);
    ::CloseHandle(screen);
    if (!done)
        throw std::runtime_error("cannot read the console's screen");
    // On a blank screen find_last_not_of gives npos, and npos + 1 wraps to 0, so the text comes
    // out empty.
    characters.resize(read);
    // The empty rows below what was written.
    characters.erase(characters.find_last_not_of(u' ') + 1);
    return text::utf8_from_utf16(characters);
}

Started start_beside(const std::wstring& program, const std::vector<std::wstring>& arguments, bool new_console)
{
    std::wstring path(MAX_PATH, L'\0');
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    path = path.substr(0, path.find_last_of(L"\\/") + 1) + program;
    // The path comes first because the started program takes the first word as its own name,
    // argv[0].
    std::wstring command_line = quoted(path);
    for (const auto& argument : arguments)
        command_line += L" " + quoted(argument);
    STARTUPINFOW start {};
    start.cb = sizeof start;
    PROCESS_INFORMATION process {};
    if (!::CreateProcessW(path.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                          new_console ? CREATE_NEW_CONSOLE : 0, nullptr, nullptr, &start, &process))
        throw std::runtime_error("cannot start the program");
    ::CloseHandle(process.hThread);
    return { process.hProcess, process.dwProcessId };
}

std::optional<DWORD> exit_status(HANDLE process, std::chrono::milliseconds time)
{
    // Stays empty when the time runs out: the 99 of TerminateProcess is not passed on.
    std::optional<DWORD> status;
    if (::WaitForSingleObject(process, static_cast<DWORD>(time.count())) == WAIT_OBJECT_0) {
        DWORD code = 0;
        ::GetExitCodeProcess(process, &code);
        status = code;
    } else {
        ::TerminateProcess(process, 99);
        ::WaitForSingleObject(process, INFINITE);
    }
    ::CloseHandle(process);
    return status;
}

void press_enter()
{
    const HANDLE input = open_console(L"CONIN$");
    INPUT_RECORD key[2] {};
    for (int k = 0; k < 2; ++k) {
        key[k].EventType = KEY_EVENT;
        // Record 0 is the key going down, record 1 its release.
        key[k].Event.KeyEvent.bKeyDown = k == 0;
        key[k].Event.KeyEvent.wRepeatCount = 1;
        key[k].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        key[k].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written = 0;
    const bool done = ::WriteConsoleInputW(input, key, 2, &written);
    ::CloseHandle(input);
    if (!done || written != 2)
        throw std::runtime_error("cannot press Enter in the console");
}

}
