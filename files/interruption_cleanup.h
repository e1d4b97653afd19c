#pragma once

#include <string>

namespace files {

// For the real file layers: a temporary file that a run stopped by the user
// leaves behind would puzzle the translator. While a name is set, an
// interruption removes that file (and also, when given, the second one)
// before the process ends as it would have ended without us; the empty
// name ends that.
// On POSIX the interruptions are SIGINT, SIGTERM, SIGHUP and SIGQUIT,
// given back as they were with the empty name; a signal the process
// ignores stays ignored. On Windows they are the console's control events (Ctrl+C,
// Ctrl+Break, the console closed, logging off, shutting down).
void remove_on_interruption(const std::string& name, const std::string& also = {});

}
