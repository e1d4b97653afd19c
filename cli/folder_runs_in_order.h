#pragma once

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace cli {

// Calls work(k) for k = 0 to count - 1, at most jobs at a time, taking the
// items in order, and hands each result on to deliver(k, result), on the
// calling thread and in the items' order, as soon as that item and every
// one before it are done: the first results go out while later items are
// still at work. deliver returns false to stop: no item is taken after
// that, and none is handed on. With one job, or one item, it all happens on
// the calling thread, work(k) then deliver(k, ...) item after item, as a
// plain loop would do it. An exception of work(k) reaches the caller in
// k's turn, once the items at work have ended. Fewer threads than jobs, or
// none but the caller, do the work when the system gives no more.
template <typename Result, typename Work, typename Deliver>
void in_order_on_workers(std::size_t count, std::size_t jobs, Work&& work, Deliver&& deliver)
{
    const auto one_after_another = [&] {
        for (std::size_t k = 0; k < count; ++k) {
            Result result = work(k);
            if (!deliver(k, result))
                return;
        }
    };
    if (jobs <= 1 || count <= 1) {
        one_after_another();
        return;
    }

    struct Slot {
        std::optional<Result> result;
        std::exception_ptr failure;
        bool done = false;
    };
    std::vector<Slot> slots(count);
    std::mutex mutex;
    std::condition_variable one_done;
    std::atomic<std::size_t> next { 0 };
    std::atomic<bool> stopped { false };
    std::exception_ptr failure;
    {
        std::vector<std::jthread> workers;
        for (std::size_t worker = 0; worker < std::min(jobs, count); ++worker)
            try {
                workers.emplace_back([&] {
                    for (std::size_t k = next++; k < count && !stopped; k = next++) {
                        Slot filled;
                        try {
                            filled.result.emplace(work(k));
                        } catch (...) {
                            filled.failure = std::current_exception();
                        }
                        filled.done = true;
                        {
                            const std::lock_guard lock(mutex);
                            slots[k] = std::move(filled);
                        }
                        one_done.notify_all();
                    }
                });
            } catch (const std::system_error&) {
                // No thread more: those started share the items.
                break;
            }
        if (workers.empty()) {
            one_after_another();
            return;
        }
        try {
            for (std::size_t k = 0; k < count; ++k) {
                std::unique_lock lock(mutex);
                one_done.wait(lock, [&] { return slots[k].done; });
                // Done, the slot is the caller's alone.
                lock.unlock();
                if (slots[k].failure) {
                    failure = slots[k].failure;
                    break;
                }
                const bool go_on = deliver(k, *slots[k].result);
                // What was handed on takes no memory while the rest goes on.
                slots[k].result.reset();
                if (!go_on)
                    break;
            }
        } catch (...) {
            stopped = true;
            throw;
        }
        stopped = true;
    }
    if (failure)
        std::rethrow_exception(failure);
}

}
