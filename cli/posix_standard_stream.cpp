/*
 * Sends bytes to a descriptor with the POSIX write call until all are out or an error comes.
 */
#include "cli/standard_stream.h"

#include <cerrno>
#include <unistd.h>

namespace cli {

StandardStream::StandardStream(Descriptor descriptor)
    : m_descriptor(descriptor)
{
}

StandardStream::Written StandardStream::write(std::string_view bytes, bool)
{
    // Holds the count so far and the errno that ended the loop, 0 if none.
    Written written;
    while (written.failure == 0 && written.bytes < bytes.size()) {
        const auto piece = ::write(static_cast<int>(m_descriptor), bytes.data() + written.bytes,
                                   bytes.size() - written.bytes);
        // A short write resumes after the bytes taken.
        if (piece >= 0)
            written.bytes += static_cast<std::size_t>(piece);
        else if (errno != EINTR)
            written.failure = errno;
    }
    return written;
}

}
