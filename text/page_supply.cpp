#include "text/page_supply.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace text {

void supply_pages(void* buffer, std::size_t size)
{
#if defined(MADV_HUGEPAGE) || defined(MADV_POPULATE_WRITE)
    // Only whole pages inside the buffer: the pages at its ends may hold
    // other objects, which the calls would not harm but need not reach.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(buffer);
    const auto first = (start + page - 1) / page * page;
    const auto end = (start + size) / page * page;
    if (end <= first)
        return;
#endif
#ifdef MADV_HUGEPAGE
    // Large pages where the system grants them: one fault, one page to
    // clear and to free for 2 MiB instead of 512.
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)buffer;
    (void)size;
#endif
}

}
