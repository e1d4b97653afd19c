#pragma once

#include <cstdint>

namespace text {

// The error number that Linux gives for the same failure as a Windows error
// code (ENOSPC for a full disk, EACCES for a refused access; EIO for what
// Linux has no word for): close codes and reasons then read as on Linux.
int errno_for_windows_error(std::uint32_t windows_error);

}
