#include "cli/descriptor_room.h"

#include <algorithm>
#include <limits>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace cli {

namespace {

// The standard streams and what the process keeps open besides the runs.
constexpr std::size_t KEPT_OPEN = 16;
// Twice what a run holds at its busiest, so that none runs short.
constexpr std::size_t PER_RUN = 8;

}

std::size_t jobs_the_descriptors_allow()
{
#ifdef _WIN32
    return std::numeric_limits<std::size_t>::max();
#else
    rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::size_t>::max();
    const auto open = static_cast<std::size_t>(limit.rlim_cur);
    return std::max<std::size_t>(1, open > KEPT_OPEN ? (open - KEPT_OPEN) / PER_RUN : 0);
#endif
}

}
