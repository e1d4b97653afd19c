#pragma once

#include <string>

namespace text {

// While a name is set, SIGINT, SIGTERM and SIGHUP remove that file before
// the process ends as the signal would have ended it; the empty name
// gives the three signals back as they were. A signal the process ignores
// stays ignored. For the POSIX file layer: a temporary file that a run
// stopped by the user leaves behind would puzzle the translator.
void remove_on_interruption(const std::string& name);

}
