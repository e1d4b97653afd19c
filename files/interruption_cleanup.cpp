#include "files/interruption_cleanup.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace files {

namespace {

constexpr int SIGNALS[] = { SIGINT, SIGTERM, SIGHUP, SIGQUIT };
constexpr std::size_t SIGNAL_COUNT = sizeof SIGNALS / sizeof SIGNALS[0];

// One file to remove. Only what a signal handler may touch: a fixed
// buffer and a descriptor, behind a state that the handler and the thread
// that names the file hand over between them, so that the handler never
// reads a name half written.
enum State : int {
    NONE, // nothing to remove
    WRITING, // the name being changed: left alone
    ARMED, // to remove
    REMOVING, // taken by the handler, which ends the process
};

struct Doomed {
    std::atomic<int> state { NONE };
    int folder = -1;
    char name[4096] = {};
};

static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use atomics free of locks");

constexpr std::size_t FILES_PER_SLOT = 2;

struct Slot {
    std::atomic<bool> taken { false };
    Doomed files[FILES_PER_SLOT];
};

Slot slots[INTERRUPTION_SLOTS];

// Taking and giving back slots, and the handlers with them; never held by
// the handler.
std::mutex slots_lock;
std::size_t slots_held = 0;
struct sigaction previous[SIGNAL_COUNT];
bool installed[SIGNAL_COUNT];

std::size_t index_of(int signal_number)
{
    std::size_t index = 0;
    while (index + 1 < SIGNAL_COUNT && SIGNALS[index] != signal_number)
        ++index;
    return index;
}

// Removes every slot's files, puts back what the signal did before and
// sends it again: it is delivered once this handler returns, and ends the
// process as it would have without us.
extern "C" void remove_then_resend(int signal_number)
{
    const int saved_errno = errno;
    for (auto& slot : slots)
        for (auto& doomed : slot.files) {
            int armed = ARMED;
            if (doomed.state.compare_exchange_strong(armed, REMOVING))
                ::unlinkat(doomed.folder, doomed.name, 0);
        }
    ::sigaction(signal_number, &previous[index_of(signal_number)], nullptr);
    ::raise(signal_number);
    errno = saved_errno;
}

void install_handlers()
{
    struct sigaction handler {};
    handler.sa_handler = remove_then_resend;
    sigemptyset(&handler.sa_mask);
    for (const int signal_number : SIGNALS)
        sigaddset(&handler.sa_mask, signal_number);
    for (std::size_t index = 0; index < SIGNAL_COUNT; ++index) {
        if (::sigaction(SIGNALS[index], nullptr, &previous[index]) != 0 || previous[index].sa_handler == SIG_IGN)
            continue;
        installed[index] = ::sigaction(SIGNALS[index], &handler, nullptr) == 0;
    }
}

void give_handlers_back()
{
    for (std::size_t index = 0; index < SIGNAL_COUNT; ++index)
        if (installed[index]) {
            ::sigaction(SIGNALS[index], &previous[index], nullptr);
            installed[index] = false;
        }
}

// Names the file, or none. A name too long to keep is not removed.
void set(Doomed& doomed, const Folder& folder, const std::string& name)
{
    int state = doomed.state.load();
    for (;;) {
        // The handler has it: the process is ending.
        if (state == REMOVING)
            for (;;)
                ::pause();
        if (state == ARMED && doomed.folder == folder.descriptor() && name == doomed.name)
            return;
        if (doomed.state.compare_exchange_weak(state, WRITING))
            break;
    }
    if (name.empty() || name.size() >= sizeof doomed.name) {
        doomed.state.store(NONE);
        return;
    }
    doomed.folder = folder.descriptor();
    std::memcpy(doomed.name, name.c_str(), name.size() + 1);
    doomed.state.store(ARMED);
}

}

InterruptionCleanup::InterruptionCleanup()
    : m_slot(INTERRUPTION_SLOTS)
{
    const std::lock_guard<std::mutex> hold(slots_lock);
    for (std::size_t index = 0; index < INTERRUPTION_SLOTS; ++index)
        if (!slots[index].taken.load()) {
            slots[index].taken.store(true);
            m_slot = index;
            break;
        }
    if (holds_slot() && slots_held++ == 0)
        install_handlers();
}

InterruptionCleanup::~InterruptionCleanup()
{
    if (!holds_slot())
        return;
    remove_on_interruption({}, {});
    const std::lock_guard<std::mutex> hold(slots_lock);
    slots[m_slot].taken.store(false);
    if (--slots_held == 0)
        give_handlers_back();
}

void InterruptionCleanup::remove_on_interruption(const Folder& folder, const std::string& name, const std::string& also)
{
    if (!holds_slot())
        return;
    auto& files = slots[m_slot].files;
    set(files[0], folder, name);
    set(files[1], folder, name.empty() ? std::string() : also);
}

}
