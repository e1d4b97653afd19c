#include "files/interruption_cleanup.h"

#include "text/utf16.h"

#include <mutex>
#include <string>
#include <windows.h>

namespace files {

namespace {

// Windows calls the handler on a thread of its own: the name is only read
// and changed under the lock.
std::mutex doomed_lock;
std::wstring doomed_name;
std::wstring doomed_also;
bool handler_installed = false;

// Ctrl+C, Ctrl+Break, the console closed, the user logging off or the
// system shutting down: the file is removed (marked for removal while it is
// open, and gone when the process's handles close), and the next handler,
// in the end Windows's own, ends the process as it would have without us.
BOOL WINAPI remove_then_pass_on(DWORD)
{
    const std::lock_guard<std::mutex> hold(doomed_lock);
    if (!doomed_name.empty())
        ::DeleteFileW(doomed_name.c_str());
    if (!doomed_also.empty())
        ::DeleteFileW(doomed_also.c_str());
    return FALSE;
}

std::wstring wide(const std::string& name)
{
    const auto utf16 = name.empty() ? std::u16string() : text::utf16_from_utf8(name).value_or(std::u16string());
    return std::wstring(utf16.begin(), utf16.end());
}

}

void remove_on_interruption(const std::string& name, const std::string& also)
{
    const std::lock_guard<std::mutex> hold(doomed_lock);
    doomed_name = wide(name);
    doomed_also = name.empty() ? std::wstring() : wide(also);
    // Installed once and left: with no name it does nothing.
    if (!doomed_name.empty() && !handler_installed)
        handler_installed = ::SetConsoleCtrlHandler(remove_then_pass_on, TRUE) != 0;
}

}
