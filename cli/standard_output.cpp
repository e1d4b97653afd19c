#include "cli/standard_output.h"

#include <algorithm>

namespace cli {

StandardOutput::StandardOutput(StandardStream::Descriptor descriptor)
    : m_stream(descriptor)
    , m_buffer(8192)
{
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
}

StandardOutput::~StandardOutput()
{
    write_out(true);
}

StandardOutput::int_type StandardOutput::overflow(int_type byte)
{
    if (!write_out(false))
        return traits_type::eof();
    if (!traits_type::eq_int_type(byte, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(byte);
        pbump(1);
    }
    return traits_type::not_eof(byte);
}

int StandardOutput::sync()
{
    return write_out(false) ? 0 : -1;
}

// Writes what the buffer holds and empties it, but for the first bytes of a
// character that a console must get whole, kept at its start. After a
// failure nothing more is written: what follows would read as if the lost
// part was there.
bool StandardOutput::write_out(bool last)
{
    std::size_t left = 0;
    if (m_failure == 0) {
        const std::string_view held(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const auto written = m_stream.write(held, last);
        m_failure = written.failure;
        if (m_failure == 0) {
            left = held.size() - written.bytes;
            std::copy(held.end() - static_cast<std::ptrdiff_t>(left), held.end(), m_buffer.begin());
        }
    }
    setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    pbump(static_cast<int>(left));
    return m_failure == 0;
}

}
