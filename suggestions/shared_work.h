#pragma once

#include "suggestions/process_cores.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace suggestions {

// How many threads share out count items of work, so that each has at least
// per_thread of them, at most threads of them; the calling thread is one of
// them.
inline std::size_t threads_for(std::size_t count, std::size_t per_thread, std::size_t threads = cores_of_process())
{
    return std::max<std::size_t>(1, std::min(threads, count / per_thread));
}

// Calls work(part, first, last) for parts consecutive ranges that cover
// [0, count), each from a thread of its own, and waits for them all. An
// exception of any part reaches the caller once every part has ended, as
// the same work on one thread would throw it, rather than ending the
// process from a thread that cannot pass it on. When the system refuses
// more threads, the calling thread does the parts left after its own: the
// same parts, so the same result, only later.
template <typename F>
void in_parts(std::size_t count, std::size_t parts, F&& work)
{
    std::vector<std::exception_ptr> failures(parts);
    const auto run = [&](std::size_t part) {
        try {
            work(part, count * part / parts, count * (part + 1) / parts);
        } catch (...) {
            failures[part] = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(parts);
        std::size_t started = 1;
        for (; started < parts; ++started) {
            try {
                helpers.emplace_back(run, started);
            } catch (const std::system_error&) {
                break;
            }
        }
        run(0);
        for (std::size_t part = started; part < parts; ++part)
            run(part);
    }
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

}
