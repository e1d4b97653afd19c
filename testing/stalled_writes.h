#pragma once

// POSIX only: for the tests of a process stopped in the middle of writing.

#include <functional>

namespace testing_support {

// How a child stopped while it wrote ended: how many of its writes had
// stalled when the signal went, and its status as waitpid gives it (-1 for
// a child that did not end in time).
struct StoppedChild {
    int stalled_writes = 0;
    int status = -1;
};

// Runs work in a child process, its signals as a terminal leaves them,
// with a file layer in which every write writes half its bytes and then
// waits for the end. Once writes of them have stalled the child gets the
// signal (SIGKILL instead when they do not within a while), and is given
// seconds to end.
StoppedChild stopped_while_writing(const std::function<void()>& work, int writes, int signal_number, int seconds);

}
