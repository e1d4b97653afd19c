#pragma once

#include <cstddef>

namespace text {

// Asks the system to supply at once the memory pages under a buffer about
// to be filled: on Linux one call for them all costs less than a fault for
// each page. Only a hint; where the system cannot, nothing happens.
void supply_pages(void* buffer, std::size_t size);

}
