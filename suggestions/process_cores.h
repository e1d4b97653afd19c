#pragma once

#include <cstddef>

namespace suggestions {

// How many cores the process may run on: those of its affinity mask, not
// those of the machine, so that a process held to one core (taskset, a
// job's limits) runs one thread rather than many that take turns. At least
// one.
std::size_t cores_of_process();

}
