/*
 * Makes a named pipe in the constructor and keeps a thread opening and closing its write end, with
 * a millisecond's sleep between tries, until the destructor stops it; on Windows the constructor
 * throws instead.
 */
#include "testing/pipe_without_writer.h"

#include <chrono>
#include <stdexcept>
#include <utility>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace testing_support {

#ifdef _WIN32

PipeWithoutWriter::PipeWithoutWriter(std::string name)
    : m_name(std::move(name))
{
    throw std::runtime_error("no named pipe can be made here: " + m_name);
}

PipeWithoutWriter::~PipeWithoutWriter() = default;

#else

PipeWithoutWriter::PipeWithoutWriter(std::string name)
    : m_name(std::move(name))
{
    if (::mkfifo(m_name.c_str(), 0600) != 0)
        throw std::runtime_error("cannot make the named pipe " + m_name);
    m_writer = std::thread([this] {
        while (!m_done) {
            // Without a reader this open fails at once instead of waiting.
            const int fd = ::open(m_name.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
}

PipeWithoutWriter::~PipeWithoutWriter()
{
    // Set before join(): the writer's loop ends only when it sees m_done, so joining first would
    // wait for ever.
    m_done = true;
    m_writer.join();
}

#endif

}
