// Work shared out between threads: every range covered once, and a part's
// exception brought back to the caller, also when the system refuses the
// threads.

#include "suggestions/shared_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#ifndef _WIN32
#include "testing/room_for_threads.h"
#endif

namespace {

// With 7 parts the bounds round down to 0, 142, 285 and so on up to 1000, so the ranges differ in
// size but must still meet. The counters are atomic so that an overlap would show as a count of 2,
// not as a data race.
TEST(SharedWork, EveryItemIsWorkedOnOnce)
{
    for (const std::size_t parts : { 1u, 2u, 7u }) {
        std::vector<std::atomic<int>> seen(1000);
        suggestions::in_parts(seen.size(), parts, [&](std::size_t, std::size_t first, std::size_t last) {
            for (auto k = first; k < last; ++k)
                ++seen[k];
        });
        for (const auto& times : seen)
            EXPECT_EQ(times, 1) << parts << " parts";
    }
}

TEST(SharedWork, AnExceptionOfAnyPartReachesTheCaller)
{
    // Part 0 runs on the calling thread, the others on helpers when these can be started, so both
    // ways for an exception to come back are tried.
    for (const std::size_t failing : { 0u, 1u, 3u }) {
        std::atomic<int> ended = 0;
        EXPECT_THROW(suggestions::in_parts(100, 4,
                         [&](std::size_t part, std::size_t, std::size_t) {
                             // Counted before the throw, so the failing part is included in the 4.
                             ++ended;
                             if (part == failing)
                                 throw std::runtime_error("no memory left");
                         }),
            std::runtime_error)
            << "part " << failing;
        EXPECT_EQ(ended, 4) << "every part ran to its end first";
    }
}

#ifndef _WIN32
// 1000 items in 7 parts, then a part that throws: 0 when every item was
// worked on once and the exception came back.
int parts_all_done()
{
    std::vector<int> seen(1000);
    std::atomic<int> parts_run = 0;
    bool thrown = false;
    try {
        suggestions::in_parts(seen.size(), 7, [&](std::size_t, std::size_t first, std::size_t last) {
            for (auto k = first; k < last; ++k)
                ++seen[k];
            ++parts_run;
        });
        suggestions::in_parts(100, 7, [&](std::size_t part, std::size_t, std::size_t) {
            // With at most two helpers started, parts 3 to 6 are left to the caller, so this
            // exception comes from a part it took over.
            if (part == 5)
                throw std::runtime_error("no memory left");
        });
    } catch (const std::runtime_error&) {
        thrown = true;
    } catch (...) {
        return 3;
    }
    // std::system_error is a std::runtime_error too, so thrown alone would not tell an escaped
    // thread refusal from the expected exception; the part count and the items seen do.
    return thrown && parts_run == 7 && seen == std::vector<int>(seen.size(), 1) ? 0 : 7;
}

TEST(SharedWork, TheCallerDoesThePartsLeftWhenTheSystemRefusesThreads)
{
#ifdef QV_SANITIZED
    GTEST_SKIP() << "a limit on the address space would take the sanitizers' own";
#endif
    for (const std::size_t room : { 0, 2 }) {
        SCOPED_TRACE(room);
        const int status = testing_support::ended_with_room_for_threads(room, parts_all_done);
        // The exit code means something only after a normal exit, so an end by signal fails here
        // as well.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}
#endif

}
