/*
 * Builds the same index and runs the same batch of queries under different thread limits, then
 * compares the results entry for entry. One test narrows the affinity mask of its own thread,
 * which threads started afterwards inherit; the other passes the thread count in. The batches are
 * large enough for the work to be really shared out: with at least 256 items a thread, 3000 old
 * wordings allow up to 11 threads and 1500 queries up to 5.
 */
#include "suggestions/process_cores.h"
#include "suggestions/shared_work.h"
#include "suggestions/similar_wordings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sched.h>
#endif

namespace {

#ifndef _WIN32
// 7919 and 1000 share no factor, so the numbers come scattered (0, 919, 838, ...) and repeat only
// after 1000 texts. 3000 texts thus hold each wording three times, and the order among equal ones
// is tested too.
std::vector<std::string> numbered(const std::string& before, int count)
{
    std::vector<std::string> texts;
    for (int k = 0; k < count; ++k)
        texts.push_back(before + std::to_string(k * 7919 % 1000));
    return texts;
}

// Keeps the order of best, so that comparing two results also compares their ranking.
std::vector<std::pair<std::size_t, int>> pairs(const suggestions::MostSimilar& found)
{
    std::vector<std::pair<std::size_t, int>> result;
    for (const auto& s : found.best)
        result.emplace_back(s.candidate, s.percent);
    return result;
}

// Held to one core, the process runs its searches on one thread, and finds
// what it finds on all of them, entry for entry.
TEST(ProcessCores, OneCoreGivesOneThreadAndTheSameSuggestions)
{
    const auto old_wordings = numbered("Delete the selected file number ", 3000);
    const auto queries = numbered("Delete selected file ", 1500);
    // The views point into the strings above, which must stay unchanged for as long as an index
    // made from them is used.
    const std::vector<std::string_view> old_views(old_wordings.begin(), old_wordings.end());
    const std::vector<std::string_view> query_views(queries.begin(), queries.end());

    cpu_set_t all;
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    const suggestions::SimilarWordings on_all(old_views);
    const auto found_on_all = on_all.most_similar_each(query_views);

    cpu_set_t one;
    CPU_ZERO(&one);
    // Takes the first core already allowed rather than core 0, which may lie outside the mask the
    // test was started with.
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &all)) {
            CPU_SET(core, &one);
            break;
        }
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    EXPECT_EQ(suggestions::cores_of_process(), 1u);
    // A million items with one enough for a thread leave the core count as the only limit.
    EXPECT_EQ(suggestions::threads_for(1000000, 1), 1u);
    const suggestions::SimilarWordings on_one(old_views);
    const auto found_on_one = on_one.most_similar_each(query_views);
    // Put back before results are compared: a failed ASSERT leaves the test at once, and later
    // tests in this process would stay on one core.
    ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);

    EXPECT_EQ(suggestions::cores_of_process(), static_cast<std::size_t>(CPU_COUNT(&all)));
    ASSERT_EQ(found_on_one.size(), found_on_all.size());
    for (std::size_t k = 0; k < found_on_all.size(); ++k) {
        ASSERT_EQ(pairs(found_on_one[k]), pairs(found_on_all[k])) << queries[k];
        ASSERT_EQ(found_on_one[k].cut_short, found_on_all[k].cut_short) << queries[k];
    }
}
#endif

// However many threads the caller gives, at most that many share the work
// out, and the suggestions are the same entry for entry.
TEST(ProcessCores, AnyThreadCountGivesTheSameSuggestions)
{
    std::vector<std::string> old_wordings, queries;
    for (int k = 0; k < 3000; ++k)
        old_wordings.push_back("Move the selected item number " + std::to_string(k * 7919 % 1000));
    for (int k = 0; k < 1500; ++k)
        queries.push_back("Move selected item " + std::to_string(k * 7919 % 1000));
    const std::vector<std::string_view> old_views(old_wordings.begin(), old_wordings.end());
    const std::vector<std::string_view> query_views(queries.begin(), queries.end());
    const suggestions::SimilarWordings on_one(old_views, 1);
    const auto found_on_one = on_one.most_similar_each(query_views);
    // 0 is raised to one thread, and 16 is more than either the old wordings or the queries can
    // occupy.
    for (const std::size_t threads : { 0u, 2u, 3u, 16u }) {
        EXPECT_EQ(suggestions::threads_for(1000000, 1, threads), std::max<std::size_t>(threads, 1));
        const suggestions::SimilarWordings on_these(old_views, threads);
        const auto found = on_these.most_similar_each(query_views);
        ASSERT_EQ(found.size(), found_on_one.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            ASSERT_EQ(found[k].best.size(), found_on_one[k].best.size()) << threads << ": " << queries[k];
            for (std::size_t s = 0; s < found[k].best.size(); ++s) {
                EXPECT_EQ(found[k].best[s].candidate, found_on_one[k].best[s].candidate) << threads << ": " << queries[k];
                EXPECT_EQ(found[k].best[s].percent, found_on_one[k].best[s].percent) << threads << ": " << queries[k];
            }
            EXPECT_EQ(found[k].cut_short, found_on_one[k].cut_short) << threads << ": " << queries[k];
        }
    }
}

TEST(ProcessCores, AtLeastOne)
{
    EXPECT_GE(suggestions::cores_of_process(), 1u);
}

}
