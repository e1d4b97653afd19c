#pragma once

#include <cstdint>
#include <optional>
#include <utility>

namespace text {

// Which system gave an error code: errno values and Windows error codes
// overlap, so a code means nothing without its source.
enum class ErrorSource : std::uint8_t { Posix, Windows };

// Why the system refused an operation, in its own terms (errno on POSIX,
// GetLastError on Windows), so that a caller can say why and a test can
// script any cause.
struct SystemError {
    ErrorSource source = ErrorSource::Posix;
    std::uint32_t code = 0;

    friend bool operator==(const SystemError&, const SystemError&) = default;
};

inline SystemError posix_error(int number)
{
    return { ErrorSource::Posix, static_cast<std::uint32_t>(number) };
}

inline SystemError windows_error(std::uint32_t code)
{
    return { ErrorSource::Windows, code };
}

// The error number that errno would hold for the same failure, for
// std::strerror and for the codes that messages show: a Windows code is
// given the number Linux has for it (EIO where it has none).
int error_number(const SystemError& error);

// The error number from 1 to 65535 that the messages of a failed close
// show.
int shown_error_number(const SystemError& error);

// A value, or why the system gave none.
template <class T>
class [[nodiscard]] Expected {
public:
    Expected(T value)
        : m_value(std::move(value))
    {
    }
    Expected(SystemError error)
        : m_error(error)
    {
    }

    explicit operator bool() const { return m_value.has_value(); }
    bool has_value() const { return m_value.has_value(); }
    T& operator*() { return *m_value; }
    const T& operator*() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const T* operator->() const { return &*m_value; }
    // Only once it failed.
    const SystemError& error() const { return m_error; }

private:
    std::optional<T> m_value;
    SystemError m_error;
};

// Done, or why not. Made from nothing it is done.
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(SystemError error)
        : m_failed(true)
        , m_error(error)
    {
    }

    explicit operator bool() const { return !m_failed; }
    // Only once it failed.
    const SystemError& error() const { return m_error; }

private:
    bool m_failed = false;
    SystemError m_error;
};

}
