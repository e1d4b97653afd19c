#pragma once

#include "suggestions/process_cores.h"

#include <algorithm>
#include <cstddef>
#include <exception>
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
// process from a thread that cannot pass it on.
template <typename F>
void in_parts(std::size_t count, std::size_t parts, F&& work)
{
    std::vector<std::exception_ptr> failures(parts);
    {
        std::vector<std::jthread> helpers;
        for (std::size_t part = 1; part < parts; ++part)
            helpers.emplace_back([&, part] {
                try {
                    work(part, count * part / parts, count * (part + 1) / parts);
                } catch (...) {
                    failures[part] = std::current_exception();
                }
            });
        try {
            work(std::size_t { 0 }, std::size_t { 0 }, count / parts);
        } catch (...) {
            failures[0] = std::current_exception();
        }
    }
    for (const auto& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}

}
