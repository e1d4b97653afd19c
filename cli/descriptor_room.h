#pragma once

#include <cstddef>

namespace cli {

// How many folders may be at work at once within the files the process may
// open: each run holds a few at a time (its folder, the folder's lock, an
// input or the earlier new file, the temporary file), and a run that finds
// none left would fail, though it works alone. No limit where the system
// sets none so low (Windows).
std::size_t jobs_the_descriptors_allow();

}
