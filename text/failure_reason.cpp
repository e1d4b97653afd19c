#include "text/failure_reason.h"

#include <array>
#include <cerrno>
#include <initializer_list>

namespace text {

namespace {

// The Windows codes by number, so that the table reads the same where
// windows.h is not there (the tests run it on Linux too).
namespace windows {
constexpr int FILE_NOT_FOUND = 2;
constexpr int PATH_NOT_FOUND = 3;
constexpr int ACCESS_DENIED = 5;
constexpr int WRITE_PROTECT = 19;
constexpr int CRC = 23;
constexpr int SHARING_VIOLATION = 32;
constexpr int LOCK_VIOLATION = 33;
constexpr int HANDLE_DISK_FULL = 39;
constexpr int DISK_FULL = 112;
constexpr int FILENAME_EXCED_RANGE = 206;
}

// Codes a system may lack (Windows' C library has no EDQUOT) stand as -1,
// which no system gives.
#ifdef EDQUOT
constexpr int QUOTA_EXCEEDED = EDQUOT;
#else
constexpr int QUOTA_EXCEEDED = -1;
#endif
#ifdef ETXTBSY
constexpr int TEXT_BUSY = ETXTBSY;
#else
constexpr int TEXT_BUSY = -1;
#endif

struct Cause {
    std::initializer_list<int> posix;
    std::initializer_list<int> windows;
    std::string_view reason;
};

const std::array<Cause, 8>& causes()
{
    static const std::array<Cause, 8> table { {
        { { ENOENT, ENOTDIR }, { windows::FILE_NOT_FOUND, windows::PATH_NOT_FOUND },
            "no such file / fichier introuvable" },
        { { EACCES, EPERM }, { windows::ACCESS_DENIED }, "permission denied / accès refusé" },
        { { EROFS }, { windows::WRITE_PROTECT }, "read-only disk / disque en lecture seule" },
        { { ENOSPC, QUOTA_EXCEEDED }, { windows::DISK_FULL, windows::HANDLE_DISK_FULL },
            "disk full / disque plein" },
        { { TEXT_BUSY, EBUSY }, { windows::SHARING_VIOLATION, windows::LOCK_VIOLATION },
            "in use by another program: close it there / utilisé par un autre programme : fermez-le" },
        { { EISDIR }, {}, "it is a folder / c'est un dossier" },
        { { ENAMETOOLONG }, { windows::FILENAME_EXCED_RANGE }, "name too long / nom trop long" },
        { { EIO }, { windows::CRC },
            "input/output error: the disk may be failing / erreur d'entrée-sortie : le disque est peut-être "
            "défaillant" },
    } };
    return table;
}

bool holds(std::initializer_list<int> codes, int code)
{
    for (const auto each : codes)
        if (each == code && each != -1)
            return true;
    return false;
}

}

std::string failure_reason(ErrorSystem system, int code, std::string_view system_text)
{
    for (const auto& cause : causes())
        if (holds(system == ErrorSystem::Posix ? cause.posix : cause.windows, code))
            return " — " + std::string(cause.reason);
    // A system's text may end with its own full stop and line end.
    while (!system_text.empty() && (system_text.back() == '\n' || system_text.back() == '\r'
               || system_text.back() == ' ' || system_text.back() == '.'))
        system_text.remove_suffix(1);
    return " — " + std::string(system_text) + " (code " + std::to_string(code) + ")";
}

std::string with_reason(std::string_view message, std::string_view reason)
{
    if (message.ends_with(' '))
        message.remove_suffix(1);
    return std::string(message) + std::string(reason);
}

}
