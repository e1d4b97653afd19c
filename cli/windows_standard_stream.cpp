/*
 * Sends text to a Windows console through WriteConsoleW and to anything else through the C
 * runtime's write. The constructor settles which way applies, and write keeps to it for the life
 * of the object. On the console way the bytes are cut to whole characters unless last is set,
 * turned into UTF-16 and sent in pieces. Both ways report their outcome as a byte count and an
 * error number.
 */
#include "cli/standard_stream.h"

#include <algorithm>
#include <cerrno>
#include <string>
#include <unistd.h>
#include <windows.h>

namespace cli {

namespace {

HANDLE handle_of(StandardStream::Descriptor descriptor)
{
    return ::GetStdHandle(descriptor == StandardStream::Descriptor::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

// UTF-16 with every line ended by CR LF, as the C runtime's text mode ends
// the lines it writes to a file. Bytes that are not UTF-8 become U+FFFD.
std::wstring console_text(std::string_view bytes)
{
    const int size = static_cast<int>(bytes.size());
    // Without an output buffer this call only counts the UTF-16 units, so that the second call
    // fills a string of exactly that size. Empty input gives 0 units and an empty text.
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, wide.data(), units);
    std::wstring text;
    text.reserve(wide.size() + wide.size() / 16);
    for (const wchar_t unit : wide) {
        if (unit == L'\n')
            text += L'\r';
        text += unit;
    }
    return text;
}

int console_failure()
{
    switch (::GetLastError()) {
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ENOMEM;
    default:
        return EIO;
    }
}

}

StandardStream::StandardStream(Descriptor descriptor)
    : m_descriptor(descriptor)
{
    DWORD mode = 0;
    const HANDLE handle = handle_of(descriptor);
    // GetConsoleMode succeeds only on a console handle, so a file, a pipe or a missing handle
    // leaves m_console false.
    m_console = handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode) != 0;
}

StandardStream::Written StandardStream::write(std::string_view bytes, bool last)
{
    Written written;
    if (m_console) {
        const std::size_t whole = last ? bytes.size() : complete_utf8_length(bytes);
        const std::wstring text = console_text(bytes.substr(0, whole));
        const HANDLE handle = handle_of(m_descriptor);
        std::size_t done = 0;
        // For 10000 units whose unit 8191 is the first half of a pair, the first call gets 8191
        // units and the second starts with the whole pair.
        while (done < text.size()) {
            // Pieces of a size that every console takes at once.
            auto wanted = static_cast<DWORD>(std::min<std::size_t>(text.size() - done, 8192));
            // Never the two halves of a surrogate pair in two calls.
            if (done + wanted < text.size() && text[done + wanted - 1] >= 0xD800 && text[done + wanted - 1] < 0xDC00)
                --wanted;
            DWORD piece = 0;
            // A call that succeeds but takes nothing counts as a failure, or the loop would never
            // end.
            if (!::WriteConsoleW(handle, text.data() + done, wanted, &piece, nullptr) || piece == 0) {
                written.failure = console_failure();
                return written;
            }
            done += piece;
        }
        // Counted in UTF-8 bytes, not in UTF-16 units: for "a" and the first byte of "ç", without
        // last, this is 1.
        written.bytes = whole;
        return written;
    }
    while (written.failure == 0 && written.bytes < bytes.size()) {
        // The count goes in as unsigned and comes back signed, so each call is held to 2^30 bytes,
        // which fits both.
        const auto wanted = static_cast<unsigned>(std::min<std::size_t>(bytes.size() - written.bytes, 1u << 30));
        const auto piece = ::write(static_cast<int>(m_descriptor), bytes.data() + written.bytes, wanted);
        if (piece >= 0)
            written.bytes += static_cast<std::size_t>(piece);
        else if (errno != EINTR)
            written.failure = errno;
    }
    return written;
}

}
