#include "files/interruption_cleanup.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <mutex>
#include <sys/types.h>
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
    // The thread that holds it, so that a handler running on that thread
    // does not wait for a making it interrupted.
    std::atomic<pid_t> thread { 0 };
    std::atomic<bool> making { false };
    Doomed files[FILES_PER_SLOT];
};

Slot slots[INTERRUPTION_SLOTS];

// Set by the first handler, before it removes anything: no making starts
// after it.
std::atomic<bool> ending { false };

static_assert(std::atomic<pid_t>::is_always_lock_free && std::atomic<bool>::is_always_lock_free);

// How long a handler waits for the makings of other threads, all told: a
// file system that hangs must not keep the process from ending.
constexpr long MAKING_WAIT_MILLISECONDS = 2000;

// Waits for every other thread's making to end, or for the time left.
void wait_for_makings(pid_t self)
{
    long left = MAKING_WAIT_MILLISECONDS;
    const timespec millisecond { 0, 1000000 };
    for (auto& slot : slots) {
        if (slot.thread.load() == self)
            continue;
        while (slot.making.load() && left > 0) {
            ::nanosleep(&millisecond, nullptr);
            --left;
        }
    }
}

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
    ending.store(true);
    wait_for_makings(::gettid());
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
            slots[index].thread.store(::gettid());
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
    slots[m_slot].thread.store(0);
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

InterruptionCleanup::Making::Making(InterruptionCleanup& cleanup)
    : m_cleanup(cleanup)
{
    if (!m_cleanup.holds_slot())
        return;
    auto& slot = slots[m_cleanup.m_slot];
    // Announced before the look at ending, which the handler sets before
    // it looks at the announcements: one of the two sees the other.
    slot.making.store(true);
    if (ending.load()) {
        slot.making.store(false);
        for (;;)
            ::pause();
    }
}

InterruptionCleanup::Making::~Making()
{
    if (m_cleanup.holds_slot())
        slots[m_cleanup.m_slot].making.store(false);
}

}
