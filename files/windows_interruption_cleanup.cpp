#include "files/interruption_cleanup.h"

#include "text/utf16.h"

#include <mutex>
#include <string>
#include <windows.h>

namespace files {

namespace {

// Windows calls the handler on a thread of its own: the slots are only
// read and changed under the lock. Each file is held by its full name.
struct Slot {
    bool taken = false;
    std::wstring name;
    std::wstring also;
};

std::mutex slots_lock;
Slot slots[INTERRUPTION_SLOTS];
bool handler_installed = false;
// Set by the handler under the lock: no making starts after it.
bool ending = false;

// Ctrl+C, Ctrl+Break, the console closed, the user logging off or the
// system shutting down: the files are removed (marked for removal while
// they are open, and gone when the process's handles close), and the next
// handler, in the end Windows's own, ends the process as it would have
// without us.
BOOL WINAPI remove_then_pass_on(DWORD)
{
    const std::lock_guard<std::mutex> hold(slots_lock);
    ending = true;
    for (const auto& slot : slots) {
        if (!slot.name.empty())
            ::DeleteFileW(slot.name.c_str());
        if (!slot.also.empty())
            ::DeleteFileW(slot.also.c_str());
    }
    return FALSE;
}

std::wstring wide(const Folder& folder, const std::string& name)
{
    if (name.empty())
        return {};
    const auto utf16 = text::utf16_from_utf8(folder.joined(name)).value_or(std::u16string());
    return std::wstring(utf16.begin(), utf16.end());
}

}

InterruptionCleanup::InterruptionCleanup()
    : m_slot(INTERRUPTION_SLOTS)
{
    const std::lock_guard<std::mutex> hold(slots_lock);
    for (std::size_t index = 0; index < INTERRUPTION_SLOTS; ++index)
        if (!slots[index].taken) {
            slots[index].taken = true;
            m_slot = index;
            break;
        }
    // Installed once and left: with no names it does nothing.
    if (holds_slot() && !handler_installed)
        handler_installed = ::SetConsoleCtrlHandler(remove_then_pass_on, TRUE) != 0;
}

InterruptionCleanup::~InterruptionCleanup()
{
    if (!holds_slot())
        return;
    const std::lock_guard<std::mutex> hold(slots_lock);
    slots[m_slot] = Slot();
}

void InterruptionCleanup::remove_on_interruption(const Folder& folder, const std::string& name, const std::string& also)
{
    if (!holds_slot())
        return;
    // Made outside the lock, which the handler may be waiting for.
    auto wide_name = wide(folder, name);
    auto wide_also = name.empty() ? std::wstring() : wide(folder, also);
    const std::lock_guard<std::mutex> hold(slots_lock);
    slots[m_slot].name = std::move(wide_name);
    slots[m_slot].also = std::move(wide_also);
}

// A making holds the lock that the handler takes, so that the handler
// comes before it or after it has made its file.
InterruptionCleanup::Making::Making(InterruptionCleanup& cleanup)
    : m_cleanup(cleanup)
{
    if (!m_cleanup.holds_slot())
        return;
    slots_lock.lock();
    if (ending) {
        slots_lock.unlock();
        for (;;)
            ::Sleep(INFINITE);
    }
}

InterruptionCleanup::Making::~Making()
{
    if (m_cleanup.holds_slot())
        slots_lock.unlock();
}

}
