#pragma once

namespace testing_support {

// What the file system offers on POSIX only: a test that needs one of
// these runs its case elsewhere without it, or skips itself. (Symbolic
// links on Windows need a privilege that ordinary users lack.)
#ifdef _WIN32
inline constexpr bool NAMED_PIPES = false;
inline constexpr bool SYMBOLIC_LINKS = false;
#else
inline constexpr bool NAMED_PIPES = true;
inline constexpr bool SYMBOLIC_LINKS = true;
#endif

}
