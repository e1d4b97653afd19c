/*
 * Reduces an error code from either system to one errno-style number, which the second function
 * then bounds for display.
 */
#include "text/system_error.h"

#include <algorithm>
#include <cerrno>

#ifdef _WIN32
#include "text/windows_error_codes.h"
#endif

namespace text {

int error_number(const SystemError& error)
{
    if (error.source == ErrorSource::Posix)
        return static_cast<int>(error.code);
#ifdef _WIN32
    return errno_for_windows_error(error.code);
#else
    // Only a test scripts a Windows code here.
    return EIO;
#endif
}

int shown_error_number(const SystemError& error)
{
    // A code of 0 shows as 1, and 70000 as 65535.
    return std::clamp(error_number(error), 1, 65535);
}

}
