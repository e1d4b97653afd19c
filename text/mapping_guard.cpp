#include "text/mapping_guard.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

namespace text {

namespace {

// A run maps its two inputs; a few more leave room for a window that starts
// a run while the texts of the last one still live.
struct Guarded {
    std::atomic<std::uintptr_t> start { 0 }; // 0: a free slot
    std::atomic<std::size_t> size { 0 };
    std::atomic<bool> lost { false };
};
std::array<Guarded, 8> guarded;

std::uintptr_t page_size = 0;
struct sigaction previous_action;
std::atomic<bool> handler_installed { false };

Guarded* slot_of(std::uintptr_t start)
{
    for (auto& slot : guarded)
        if (slot.start.load() == start)
            return &slot;
    return nullptr;
}

// Only what a signal handler may do: lock-free atomics and system calls.
void on_bus_error(int signal, siginfo_t* info, void* context)
{
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (auto& slot : guarded) {
        const auto start = slot.start.load();
        const auto size = slot.size.load();
        if (start == 0 || address < start || address - start >= size)
            continue;
        // Zeros from the page that faulted to the mapping's end: the file
        // has gone at least that far back.
        const auto from = address & ~(page_size - 1);
        const auto end = (start + size + page_size - 1) & ~(page_size - 1);
        if (::mmap(reinterpret_cast<void*>(from), end - from, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0)
            == MAP_FAILED)
            break;
        slot.lost.store(true);
        return;
    }
    // Not a guarded page: the signal's earlier disposition takes it, as the
    // faulting read runs again, or at once for a signal that was sent.
    ::sigaction(SIGBUS, &previous_action, nullptr);
    if (info->si_code <= 0)
        ::raise(signal);
    (void)context;
}

bool install_handler()
{
    if (handler_installed.load())
        return true;
    page_size = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    struct sigaction action {};
    action.sa_sigaction = on_bus_error;
    action.sa_flags = SA_SIGINFO;
    sigemptyset(&action.sa_mask);
    if (::sigaction(SIGBUS, &action, &previous_action) != 0)
        return false;
    handler_installed.store(true);
    return true;
}

}

bool guard_mapping(std::span<const char> mapping)
{
    if (!install_handler())
        return false;
    auto* slot = slot_of(0);
    if (!slot)
        return false;
    slot->lost.store(false);
    slot->size.store(mapping.size());
    slot->start.store(reinterpret_cast<std::uintptr_t>(mapping.data()));
    return true;
}

void unguard_mapping(std::span<const char> mapping)
{
    if (auto* slot = slot_of(reinterpret_cast<std::uintptr_t>(mapping.data())))
        slot->start.store(0);
}

bool mapping_lost_pages(std::span<const char> mapping)
{
    const auto* slot = slot_of(reinterpret_cast<std::uintptr_t>(mapping.data()));
    return slot && slot->lost.load();
}

}
