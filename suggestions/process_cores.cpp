/*
 * Counts the cores in the process's affinity mask by asking the system directly, and falls back to
 * the machine's thread count when that gives nothing usable.
 */
#include "suggestions/process_cores.h"

#include <algorithm>
#include <thread>

#ifdef _WIN32
#include <bit>
#include <cstdint>
#include <windows.h>
#else
#include <sched.h>
#endif

namespace suggestions {

std::size_t cores_of_process()
{
#ifdef _WIN32
    DWORD_PTR process_mask = 0, system_mask = 0;
    // Windows gives a mask of zero when the process's threads span several processor groups; it is
    // treated as unread, so 0 is never returned.
    if (GetProcessAffinityMask(GetCurrentProcess(), &process_mask, &system_mask) && process_mask != 0)
        return static_cast<std::size_t>(std::popcount(static_cast<std::uint64_t>(process_mask)));
#else
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) == 0 && CPU_COUNT(&cores) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&cores));
#endif
    // The mask could not be read: the machine's count is the best guess.
    return std::max<std::size_t>(1, std::thread::hardware_concurrency());
}

}
