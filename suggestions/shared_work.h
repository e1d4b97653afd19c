#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>
#include <vector>

namespace suggestions {

// How many threads share out count items of work, so that each has at least
// per_thread of them; the calling thread is one of them.
inline std::size_t threads_for(std::size_t count, std::size_t per_thread)
{
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    return std::max<std::size_t>(1, std::min(cores, count / per_thread));
}

// Calls work(part, first, last) for parts consecutive ranges that cover
// [0, count), each from a thread of its own, and waits for them all.
template <typename F>
void in_parts(std::size_t count, std::size_t parts, F&& work)
{
    std::vector<std::jthread> helpers;
    for (std::size_t part = 1; part < parts; ++part)
        helpers.emplace_back([&, part] { work(part, count * part / parts, count * (part + 1) / parts); });
    work(std::size_t { 0 }, std::size_t { 0 }, count / parts);
}

}
