// The heap tuning asked from several threads at once, as runs in threads
// do: whatever heap the process has, it never takes the process down.

#include "files/heap_pages.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

namespace {

TEST(HeapPages, AskedFromThreadsAtOnce)
{
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 8; ++thread)
        threads.emplace_back([] {
            for (int round = 0; round < 200; ++round) {
                const auto block = std::make_unique<char[]>(4096 + round);
                block[0] = 1;
                files::stop_growing_heap_in_large_pages();
            }
        });
    for (auto& thread : threads)
        thread.join();
}

}
