#include "testing/stalled_writes.h"

#include "files/file_layer.h"
#include "testing/ended_child.h"
#include "testing/pass_through_file_layer.h"

#include <csignal>
#include <poll.h>
#include <unistd.h>

namespace testing_support {

namespace {

// Each write writes half its bytes, tells the other end of the pipe, and
// waits there for the end.
class StallingLayer final : public PassThroughFileLayer {
public:
    explicit StallingLayer(int tell)
        : m_tell(tell)
    {
    }
    text::Status write(files::FileHandle handle, const char* bytes, std::int64_t count) override
    {
        (void)real().write(handle, bytes, count / 2);
        const char written = 'w';
        if (::write(m_tell, &written, 1) != 1)
            ::_exit(3);
        for (;;)
            ::pause();
    }

private:
    int m_tell;
};

// Long enough for a loaded machine to reach the writes.
constexpr int WAIT_FOR_A_WRITE_MILLISECONDS = 20000;

}

StoppedChild stopped_while_writing(const std::function<void()>& work, int writes, int signal_number, int seconds)
{
    int pipe_ends[2];
    if (::pipe(pipe_ends) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe_ends[0]);
        // As started from a terminal, whatever the test runner ignores.
        for (const int each : { SIGINT, SIGTERM, SIGHUP, SIGQUIT })
            std::signal(each, SIG_DFL);
        StallingLayer layer(pipe_ends[1]);
        const files::ScopedFileLayer installed(layer);
        work();
        ::_exit(2);
    }
    ::close(pipe_ends[1]);
    StoppedChild stopped;
    char told = 0;
    pollfd tells { pipe_ends[0], POLLIN, 0 };
    while (stopped.stalled_writes < writes && ::poll(&tells, 1, WAIT_FOR_A_WRITE_MILLISECONDS) == 1
        && ::read(pipe_ends[0], &told, 1) == 1)
        ++stopped.stalled_writes;
    ::close(pipe_ends[0]);
    ::kill(child, stopped.stalled_writes == writes ? signal_number : SIGKILL);
    stopped.status = ended_within(child, seconds);
    return stopped;
}

}
