#include "files/heap_pages.h"

#include <cstdint>
#include <cstdlib>
#include <mutex>

// After a header of the C library, which tells which library it is.
#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

// Built with a sanitizer, the process allocates from the sanitizer's heap:
// the C library's is never set up, and asking it about itself from two
// threads at once races to set it up (a crash in mallinfo2). There is
// nothing to tune then.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_HEAP_OF_THE_C_LIBRARY 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QV_HEAP_OF_THE_C_LIBRARY 0
#endif
#endif
#ifndef QV_HEAP_OF_THE_C_LIBRARY
#define QV_HEAP_OF_THE_C_LIBRARY 1
#endif

namespace files {

#if QV_HEAP_OF_THE_C_LIBRARY && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
namespace {

// The heap's growth by a hundred megabytes at once needs room for it: a
// process held to less address space or data (ulimit -v, ulimit -d) keeps
// the library's own heap, whose small steps fit, rather than failing its
// first allocation.
bool room_for_large_steps()
{
    constexpr rlim_t ROOM = rlim_t { 1 } << 30;
    for (const int resource : { RLIMIT_AS, RLIMIT_DATA }) {
        rlimit limit {};
        if (::getrlimit(resource, &limit) != 0 || (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < ROOM))
            return false;
    }
    return true;
}

}
#endif

void grow_heap_in_large_pages()
{
#if QV_HEAP_OF_THE_C_LIBRARY && defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    constexpr std::uintptr_t LARGE_PAGE = 2u << 20;
    if (!room_for_large_steps())
        return;
    // Blocks as large as a whole input come from the heap rather than
    // from mappings of their own, which would each be fresh small
    // pages; freed blocks stay for the next ones.
    ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ::mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // The heap then grows once by more than a run of the largest files
    // takes, so that one piece of address space, advised once, holds
    // it all: advice only reaches what the heap holds when it is given.
    ::mallopt(M_TOP_PAD, 96 << 20);
    void* block = std::malloc(1 << 20);
    if (!block) {
        // No room after all: steps of the library's size again (its default
        // pad), so that the next allocations are not refused too.
        ::mallopt(M_TOP_PAD, 128 << 10);
        return;
    }
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(::sbrk(0)) & ~(LARGE_PAGE - 1);
    // The block lies in the heap unless the heap could not grow and the
    // library mapped it elsewhere: then the break says nothing of it.
    if (end > start && end - start <= (128u << 20))
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
    std::free(block);
#endif
}

void stop_growing_heap_in_large_pages()
{
    static std::once_flag given;
    std::call_once(given, [] {
#if QV_HEAP_OF_THE_C_LIBRARY && defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33) \
    && defined(MADV_NOHUGEPAGE)
        constexpr std::uintptr_t LARGE_PAGE = 2u << 20;
        // The heap's unused top starts where the free block at its end does.
        const auto top = reinterpret_cast<std::uintptr_t>(::sbrk(0));
        const auto unused = ::mallinfo2().keepcost;
        const auto start = (top - unused + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
        if (top > start)
            ::madvise(reinterpret_cast<void*>(start), top - start, MADV_NOHUGEPAGE);
#endif
    });
}

}
