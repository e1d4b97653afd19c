#include "testing/pipe_without_writer.h"

#include <chrono>
#include <fcntl.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace testing_support {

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
    m_done = true;
    m_writer.join();
}

}
