#pragma once

// POSIX only: for a test, in a child process, of work that must carry on
// when the system refuses it more threads.

#include "testing/ended_child.h"

#include <cstddef>
#include <fstream>
#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

// The sanitizers reserve address space of their own as they go, which a
// limit on it would take from them: tests that use this skip under them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QV_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QV_SANITIZED 1
#endif
#endif

namespace testing_support {

// Limits the process's address space to what it uses now and room for the
// stacks of the given number of threads, so that starting one more fails.
// False when the limit could not be set.
inline bool leave_room_for_threads(std::size_t threads)
{
    pthread_attr_t defaults;
    std::size_t stack = 0;
    if (::pthread_getattr_default_np(&defaults) != 0 || ::pthread_attr_getstacksize(&defaults, &stack) != 0)
        return false;
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const auto in_use = pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    rlimit limit {};
    if (pages == 0 || ::getrlimit(RLIMIT_AS, &limit) != 0)
        return false;
    limit.rlim_cur = in_use + threads * stack + stack / 2;
    return ::setrlimit(RLIMIT_AS, &limit) == 0;
}

// How a child ended (as ended_within tells it) that ran body, whose value is
// its exit status, held to room for the given number of threads' stacks;
// it exits 6 when the limit could not be set.
template <typename Body>
int ended_with_room_for_threads(std::size_t threads, Body&& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(leave_room_for_threads(threads) ? body() : 6);
    return child < 0 ? -1 : ended_within(child, 60);
}

}
