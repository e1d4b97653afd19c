// Work shared out between threads: every range covered once, and a part's
// exception brought back to the caller.

#include "suggestions/shared_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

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
    for (const std::size_t failing : { 0u, 1u, 3u }) {
        std::atomic<int> ended = 0;
        EXPECT_THROW(suggestions::in_parts(100, 4,
                         [&](std::size_t part, std::size_t, std::size_t) {
                             ++ended;
                             if (part == failing)
                                 throw std::runtime_error("no memory left");
                         }),
            std::runtime_error)
            << "part " << failing;
        EXPECT_EQ(ended, 4) << "every part ran to its end first";
    }
}

}
