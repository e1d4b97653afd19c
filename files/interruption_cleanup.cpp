#include "files/interruption_cleanup.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace files {

namespace {

constexpr int SIGNALS[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };
constexpr std::size_t SIGNAL_COUNT = sizeof SIGNALS / sizeof SIGNALS[0];

// Only what a signal handler may touch: a fixed buffer, set before the
// handlers are installed and left alone until they are taken away again.
char doomed_name[4096];
char doomed_also[4096];
struct sigaction previous[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT];

std::size_t slot_of(int signal_number)
{
    std::size_t slot = 0;
    while (slot + 1 < SIGNAL_COUNT && SIGNALS[slot] != signal_number)
        ++slot;
    return slot;
}

// Removes the file, puts back what the signal did before and sends it
// again: it is delivered once this handler returns, and ends the process
// as it would have without us.
extern "C" void remove_then_resend(int signal_number)
{
    const int saved_errno = errno;
    ::unlink(doomed_name);
    if (doomed_also[0] != '\0')
        ::unlink(doomed_also);
    ::sigaction(signal_number, &previous[slot_of(signal_number)], nullptr);
    ::raise(signal_number);
    errno = saved_errno;
}

void give_back()
{
    for (std::size_t slot = 0; slot < SIGNAL_COUNT; ++slot)
        if (installed[slot]) {
            ::sigaction(SIGNALS[slot], &previous[slot], nullptr);
            installed[slot] = false;
        }
}

}

void remove_on_interruption(const std::string& name, const std::string& also)
{
    give_back();
    if (name.empty() || name.size() >= sizeof doomed_name || also.size() >= sizeof doomed_also)
        return;
    std::memcpy(doomed_name, name.c_str(), name.size() + 1);
    std::memcpy(doomed_also, also.c_str(), also.size() + 1);

    struct sigaction handler {};
    handler.sa_handler = remove_then_resend;
    sigemptyset(&handler.sa_mask);
    for (const int signal_number : SIGNALS)
        sigaddset(&handler.sa_mask, signal_number);
    for (std::size_t slot = 0; slot < SIGNAL_COUNT; ++slot) {
        if (::sigaction(SIGNALS[slot], nullptr, &previous[slot]) != 0 || previous[slot].sa_handler == SIG_IGN)
            continue;
        installed[slot] = ::sigaction(SIGNALS[slot], &handler, nullptr) == 0;
    }
}

}
