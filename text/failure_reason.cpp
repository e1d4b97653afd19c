#include "text/failure_reason.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <initializer_list>

#ifdef _WIN32
#include "text/utf16.h"
#include <windows.h>
#endif

namespace text {

namespace {

// The Windows codes by number, so that the table reads the same where
// windows.h is not there (the tests run it on Linux too).
namespace windows {
constexpr int FILE_NOT_FOUND = 2;
constexpr int PATH_NOT_FOUND = 3;
constexpr int DIRECTORY = 267; // a folder expected, another file found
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
        { { ENOENT, ENOTDIR }, { windows::FILE_NOT_FOUND, windows::PATH_NOT_FOUND, windows::DIRECTORY },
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

// The row of the table for the error, or none.
const Cause* cause_of(const SystemError& error)
{
    for (const auto& cause : causes())
        if (holds(error.source == ErrorSource::Posix ? cause.posix : cause.windows, static_cast<int>(error.code)))
            return &cause;
    return nullptr;
}

// The system's own words for an error: strerror's for an error number,
// the system's message table's for a Windows code where there is one.
std::string system_text_of(const SystemError& error)
{
#ifdef _WIN32
    if (error.source == ErrorSource::Windows) {
        wchar_t* buffer = nullptr;
        const auto length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                | FORMAT_MESSAGE_IGNORE_INSERTS,
            nullptr, error.code, MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), reinterpret_cast<wchar_t*>(&buffer), 0,
            nullptr);
        std::string text;
        if (length > 0 && buffer)
            text = utf8_from_utf16(std::u16string(reinterpret_cast<const char16_t*>(buffer), length));
        if (buffer)
            LocalFree(buffer);
        if (!text.empty())
            return text;
        return "Windows error";
    }
#else
    if (error.source == ErrorSource::Windows)
        return "Windows error";
#endif
    return std::strerror(static_cast<int>(error.code));
}

}

std::string failure_reason(ErrorSource source, std::uint32_t code, std::string_view system_text)
{
    if (const auto* cause = cause_of({ source, code }))
        return " — " + std::string(cause->reason);
    // A system's text may end with its own full stop and line end.
    while (!system_text.empty() && (system_text.back() == '\n' || system_text.back() == '\r'
               || system_text.back() == ' ' || system_text.back() == '.'))
        system_text.remove_suffix(1);
    return " — " + std::string(system_text) + " (code " + std::to_string(code) + ")";
}

std::string failure_reason(const SystemError& error)
{
    return failure_reason(error.source, error.code, system_text_of(error));
}

bool is_not_found(const SystemError& error)
{
    return cause_of(error) == &causes()[0];
}

bool is_permission_denied(const SystemError& error)
{
    return cause_of(error) == &causes()[1];
}

std::string with_reason(std::string_view message, std::string_view reason)
{
    if (message.ends_with(' '))
        message.remove_suffix(1);
    return std::string(message) + std::string(reason);
}

}
