#include "cli/standard_output.h"

#include <cerrno>
#include <unistd.h>

namespace cli {

StandardOutput::StandardOutput()
    : m_buffer(8192)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

StandardOutput::~StandardOutput()
{
    write_out();
}

StandardOutput::int_type StandardOutput::overflow(int_type byte)
{
    if (!write_out())
        return traits_type::eof();
    if (!traits_type::eq_int_type(byte, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(byte);
        pbump(1);
    }
    return traits_type::not_eof(byte);
}

int StandardOutput::sync()
{
    return write_out() ? 0 : -1;
}

// Writes what the buffer holds and empties it. After a failure nothing
// more is written: what follows would read as if the lost part was there.
bool StandardOutput::write_out()
{
    const char* next = pbase();
    const char* const end = pptr();
    while (m_failure == 0 && next < end) {
        const auto written = ::write(STDOUT_FILENO, next, static_cast<std::size_t>(end - next));
        if (written >= 0)
            next += written;
        else if (errno != EINTR)
            m_failure = errno;
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    return m_failure == 0;
}

}
