#pragma once

#include "files/folder.h"

#include <cstddef>
#include <string>

namespace files {

// How many replacements in progress at once an interruption cleans up
// after; one more than that is done without, as if killed outright.
inline constexpr std::size_t INTERRUPTION_SLOTS = 128;

// A temporary file that a run stopped by the user leaves behind would
// puzzle the translator. Each replacement in progress holds one slot, in
// which it names its temporary files, one or two, each in a folder; an
// interruption of the process removes the files of every slot, so that
// runs in threads each clean up, before the process ends as it would have
// ended without us. The folders must stay open while their names are set.
// On POSIX the interruptions are SIGINT, SIGTERM, SIGHUP and SIGQUIT,
// handled while a slot is held and given back as they were when the last
// is given back; a signal the process ignores stays ignored. On Windows
// they are the console's control events (Ctrl+C, Ctrl+Break, the console
// closed, logging off, shutting down).
class InterruptionCleanup {
public:
    // Takes a free slot, if one is left.
    InterruptionCleanup();
    // Gives the slot back: its files are no longer removed.
    ~InterruptionCleanup();
    InterruptionCleanup(const InterruptionCleanup&) = delete;
    InterruptionCleanup& operator=(const InterruptionCleanup&) = delete;

    // From now on an interruption removes the file of that name (and also,
    // when given, the second one) in the folder; the empty name, none.
    void remove_on_interruption(const Folder& folder, const std::string& name, const std::string& also = {});

    // Whether a slot was left for it.
    bool holds_slot() const { return m_slot < INTERRUPTION_SLOTS; }

    // Held while a file named for removal is made (created, or given a
    // second name), since the other runs go on while an interruption
    // cleans up: one that comes meanwhile waits for the making to end
    // before it removes the files, and once one has begun no making
    // starts, its thread waiting instead for the process to end. Without
    // it a run could make its file just after the cleanup passed it.
    class Making {
    public:
        explicit Making(InterruptionCleanup& cleanup);
        ~Making();
        Making(const Making&) = delete;
        Making& operator=(const Making&) = delete;

    private:
        InterruptionCleanup& m_cleanup;
    };

private:
    std::size_t m_slot;
};

}
