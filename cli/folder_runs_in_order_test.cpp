// The work on the folders of a list: at most so many at once, every one
// done once, the results handed on in the list's order and as soon as
// they can be, a failure or a stop ending it; done all the same on the
// threads there are when the system refuses more.

#include "cli/folder_runs_in_order.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include "testing/room_for_threads.h"
#endif

namespace {

using namespace std::chrono_literals;

// Waits until ready() holds, or gives up after a while: false then, so
// that a missing event fails the test instead of stalling it.
template <typename Ready>
bool waited_for(std::mutex& mutex, std::condition_variable& changed, Ready ready)
{
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 60s, ready);
}

struct Shape {
    std::size_t count;
    std::size_t jobs;
};

class InOrderOnWorkers : public testing::TestWithParam<Shape> { };

TEST_P(InOrderOnWorkers, AsManyAtOnceAsJobsAndResultsInOrderAsSoonAsReady)
{
    const auto count = GetParam().count;
    const auto jobs = GetParam().jobs;
    const auto at_once = std::min(count, jobs);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t busy = 0;
    std::size_t most_busy = 0;
    std::size_t started = 0; // never goes down, unlike busy

    std::size_t delivered = 0;
    std::vector<int> done(count, 0);
    std::vector<std::size_t> order;
    std::atomic<bool> all_came_together = true;
    std::atomic<bool> first_came_first = true;
    const auto caller = std::this_thread::get_id();
    bool delivered_on_the_caller = true;

    cli::in_order_on_workers<std::string>(
        count, jobs,
        [&](std::size_t k) {
            {
                const std::lock_guard lock(mutex);
                most_busy = std::max(most_busy, ++busy);
                ++started;
                ++done[k];
            }
            changed.notify_all();
            // The first items wait for each other: that many really run at
            // once. (Counted as started: one that wakes late must not find
            // that another has already ended.)
            if (k < at_once && jobs > 1 && !waited_for(mutex, changed, [&] { return started >= at_once; }))
                all_came_together = false;
            // The last item waits for the first result to be handed on:
            // results go out before every item is done.
            if (k + 1 == count && k > 0 && !waited_for(mutex, changed, [&] { return delivered > 0; }))
                first_came_first = false;
            // Later items are quicker, so that they end before earlier ones.
            std::this_thread::sleep_for(std::chrono::microseconds(200 * (count - k)));
            {
                const std::lock_guard lock(mutex);
                --busy;
            }
            changed.notify_all();
            return std::to_string(k);
        },
        [&](std::size_t k, std::string& result) {
            EXPECT_EQ(result, std::to_string(k));
            delivered_on_the_caller &= std::this_thread::get_id() == caller;
            {
                const std::lock_guard lock(mutex);
                order.push_back(k);
                ++delivered;
            }
            changed.notify_all();
            return true;
        });

    std::vector<std::size_t> expected(count);
    for (std::size_t k = 0; k < count; ++k)
        expected[k] = k;
    EXPECT_EQ(order, expected);
    EXPECT_EQ(done, std::vector<int>(count, 1));
    EXPECT_EQ(most_busy, at_once);
    EXPECT_TRUE(all_came_together);
    EXPECT_TRUE(first_came_first);
    EXPECT_TRUE(delivered_on_the_caller);
}

INSTANTIATE_TEST_SUITE_P(Shapes, InOrderOnWorkers,
    testing::Values(Shape { 0, 3 }, Shape { 1, 8 }, Shape { 5, 1 }, Shape { 2, 2 }, Shape { 7, 3 }, Shape { 3, 8 },
        Shape { 40, 8 }),
    [](const auto& info) {
        return std::to_string(info.param.count) + "_items_" + std::to_string(info.param.jobs) + "_jobs";
    });

// A failure is handed on in its turn, after the results before it and
// instead of those after it; a stop hands nothing on after it. Either way
// the items stop being taken, and those at work end before the call
// returns.
TEST(InOrderOnWorkers, AFailureOrAStopEndsTheWorkInItsTurn)
{
    for (const std::size_t jobs : { 1, 2, 4 }) {
        for (const bool stop : { false, true }) {
            SCOPED_TRACE(std::to_string(jobs) + " jobs, " + (stop ? "stop" : "failure"));
            std::atomic<int> started { 0 };
            std::atomic<int> at_work { 0 };
            std::vector<std::size_t> order;
            bool thrown = false;
            try {
                cli::in_order_on_workers<std::size_t>(
                    1000, jobs,
                    [&](std::size_t k) {
                        ++started;
                        ++at_work;
                        std::this_thread::sleep_for(2ms);
                        --at_work;
                        if (k == 3 && !stop)
                            throw std::runtime_error("item 3");
                        return k;
                    },
                    [&](std::size_t k, std::size_t& result) {
                        EXPECT_EQ(result, k);
                        order.push_back(k);
                        return !(stop && k == 3);
                    });
            } catch (const std::runtime_error& failure) {
                thrown = true;
                EXPECT_STREQ(failure.what(), "item 3");
            }
            EXPECT_EQ(thrown, !stop);
            const std::vector<std::size_t> handed_on { 0, 1, 2, 3 };
            EXPECT_EQ(order, std::vector<std::size_t>(handed_on.begin(), handed_on.begin() + (stop ? 4 : 3)));
            EXPECT_EQ(at_work, 0);
            // Those at work when the end came, and no more.
            EXPECT_LT(started, 500);
        }
    }
}

#ifndef _WIN32
// 6 items on 4 jobs: 0 when each was handed on once, in order, 3 when the
// work threw.
int items_in_order()
{
    std::vector<std::size_t> order;
    order.reserve(6);
    try {
        cli::in_order_on_workers<std::size_t>(
            6, 4, [](std::size_t k) { return k; },
            [&](std::size_t k, std::size_t& result) {
                order.push_back(result == k ? k : 99);
                return true;
            });
    } catch (...) {
        return 3;
    }
    return order == std::vector<std::size_t> { 0, 1, 2, 3, 4, 5 } ? 0 : 7;
}

TEST(InOrderOnWorkers, DoneOnTheThreadsThereAreWhenTheSystemRefusesMore)
{
#ifdef QV_SANITIZED
    GTEST_SKIP() << "a limit on the address space would take the sanitizers' own";
#endif
    for (const std::size_t room : { 0, 2 }) {
        SCOPED_TRACE(room);
        const int status = testing_support::ended_with_room_for_threads(room, items_in_order);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}
#endif

}
