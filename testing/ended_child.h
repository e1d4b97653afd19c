#pragma once

// POSIX only: for tests that run code in a child process.

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

// How the child ended, as waitpid gives it; one that has not ended after
// the given number of seconds is killed and gives -1, so that a child that
// hangs, or survives a signal, fails the test instead of stalling it.
inline int ended_within(pid_t child, int seconds)
{
    int status = 0;
    for (int tenth = 0; tenth < seconds * 10; ++tenth) {
        if (::waitpid(child, &status, WNOHANG) == child)
            return status;
        ::usleep(100000);
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    return -1;
}

}
