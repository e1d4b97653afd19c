// The suggestions for the wordings an update leaves to translate, on
// maximum-size inputs, beside the whole update run of the same files.
#include "bench/bench_files.h"
#include "bench/scratch_folder.h"
#include "suggestions/similar_wordings.h"
#include "text/blanks.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace {


std::vector<std::string_view> lines_of(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const auto end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos)
            return lines;
        start = end + 2;
    }
}

// The old wordings that have a translation, and two sets of wordings to
// suggest for: the skeleton's wordings that are not in the old file (those
// an update leaves to translate) and those of another skeleton of the same
// size, made with another seed, that are not in the old file either.
struct Inputs {
    bench::MaximumSizePair maximum = bench::maximum_size_pair(bench::DEFAULT_SEED);
    std::string unmatched_skeleton = bench::maximum_size_pair(bench::DEFAULT_SEED + 1).skeleton;
    std::vector<std::string_view> old_wordings, to_translate, unmatched;
    bench::ScratchFolder folder { maximum };

    Inputs()
    {
        const auto old_lines = lines_of(maximum.old_translation);
        std::unordered_set<std::string_view> old_set;
        for (std::size_t k = 0; k + 1 < old_lines.size(); k += 2) {
            old_set.insert(text::without_blanks(old_lines[k]));
            if (!text::without_blanks(old_lines[k + 1]).empty())
                old_wordings.push_back(text::without_blanks(old_lines[k]));
        }
        const auto wordings_not_in_old = [&](std::string_view skeleton, std::vector<std::string_view>& into) {
            const auto lines = lines_of(skeleton);
            for (std::size_t k = 0; k + 1 < lines.size(); k += 2)
                if (!text::without_blanks(lines[k]).empty() && !old_set.contains(text::without_blanks(lines[k])))
                    into.push_back(text::without_blanks(lines[k]));
        };
        wordings_not_in_old(maximum.skeleton, to_translate);
        wordings_not_in_old(unmatched_skeleton, unmatched);
    }

    std::string path(const char* name) const { return folder.path(name); }
};

const Inputs& inputs()
{
    static const Inputs made;
    return made;
}

void whole_run(benchmark::State& state)
{
    const update::RunInputs names { inputs().path("skeleton.txt"), inputs().path("old.txt"), inputs().path("new.txt") };
    for (auto _ : state) {
        update::Run run(names);
        run.MISE_A_JOUR({});
        if (!run.summary().written)
            state.SkipWithError("the run wrote nothing");
    }
}

void index_old_wordings(benchmark::State& state)
{
    for (auto _ : state) {
        const suggestions::SimilarWordings index(inputs().old_wordings);
        benchmark::ClobberMemory();
    }
    state.counters["old wordings"] = static_cast<double>(inputs().old_wordings.size());
}

// The index and the suggestions together, as a report needs them.
void suggest(benchmark::State& state, const std::vector<std::string_view>& wordings, bool together)
{
    std::size_t shown = 0;
    for (auto _ : state) {
        const suggestions::SimilarWordings index(inputs().old_wordings);
        shown = 0;
        if (together) {
            for (const auto& found : index.most_similar_each(wordings))
                shown += found.best.size();
        } else {
            for (const auto wording : wordings)
                shown += index.most_similar(wording).best.size();
        }
        benchmark::DoNotOptimize(shown);
    }
    state.counters["wordings"] = static_cast<double>(wordings.size());
    state.counters["shown"] = static_cast<double>(shown);
}

void suggest_to_translate(benchmark::State& state) { suggest(state, inputs().to_translate, true); }
void suggest_to_translate_one_at_a_time(benchmark::State& state) { suggest(state, inputs().to_translate, false); }
void suggest_unmatched(benchmark::State& state) { suggest(state, inputs().unmatched, true); }
void suggest_unmatched_one_at_a_time(benchmark::State& state) { suggest(state, inputs().unmatched, false); }

}

BENCHMARK(whole_run)->Unit(benchmark::kMillisecond);
BENCHMARK(index_old_wordings)->Unit(benchmark::kMillisecond);
BENCHMARK(suggest_to_translate)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(suggest_to_translate_one_at_a_time)->Unit(benchmark::kMillisecond);
BENCHMARK(suggest_unmatched)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(suggest_unmatched_one_at_a_time)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
