// The stages of an update on maximum-size inputs, one benchmark each.
#include "bench/bench_files.h"
#include "bench/scratch_folder.h"
#include "files/whole_file.h"
#include "reference/index_as_written.h"
#include "reference/whole_file_as_written.h"
#include "text/error_box.h"
#include "text/line_split.h"
#include "text/line_table.h"
#include "update/run_names.h"
#include "update/update_run.h"
#include "update/wording_index.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

namespace {

// The inputs, made once, and a scratch folder for the stages that touch
// the disk, removed when the program ends.
struct Inputs {
    bench::MaximumSizePair maximum = bench::maximum_size_pair(bench::DEFAULT_SEED);
    bench::GapWorstCase gap = bench::gap_worst_case(bench::DEFAULT_SEED);
    // Built from maximum, so it must stay declared after it: members are initialised in the order
    // of their declaration.
    bench::ScratchFolder folder { maximum };

    std::string path(const char* name) const { return folder.path(name); }
};

const Inputs& inputs()
{
    // The library may call a benchmark function several times to settle the number of iterations;
    // the static keeps the inputs from being made again. The benchmarks first call this before
    // their timed loop, so generation is not measured.
    static const Inputs made;
    return made;
}

void count_bytes(benchmark::State& state, std::size_t bytes_per_iteration)
{
    // The library expects the total over all iterations and divides it by the time to report a
    // rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes_per_iteration));
}

void read_max_file(benchmark::State& state)
{
    const auto name = inputs().path("skeleton.txt");
    text::Text read;
    for (auto _ : state) {
        if (reference::LECTURE_FICHIER(name, read) != text::SUCCESS)
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(read.data());
    }
    count_bytes(state, read.size());
}

void split_max_file(benchmark::State& state)
{
    const auto& skeleton = inputs().maximum.skeleton;
    static text::LineTable lines;
    int count = 0;
    for (auto _ : state) {
        text::DECOUPAGE_LIGNES(skeleton, lines, count);
        benchmark::DoNotOptimize(count);
    }
    count_bytes(state, skeleton.size());
}

// The copy that the build takes over is made outside the timing.
void build_index(benchmark::State& state, const std::string& old_text)
{
    // One index is built over and over, so its construction stays outside the timing.
    update::WordingIndex index;
    for (auto _ : state) {
        state.PauseTiming();
        text::Text copy = old_text;
        state.ResumeTiming();
        // The moved-from copy has no content to rely on, which is why each iteration needs a fresh
        // one.
        reference::CONSTRUCTION_INDEX(index, std::move(copy));
        benchmark::DoNotOptimize(index.NB_LIBELLES());
    }
    state.counters["wordings"] = index.NB_LIBELLES();
}

void build_index_max_file(benchmark::State& state) { build_index(state, inputs().maximum.old_translation); }
void build_index_shuffled(benchmark::State& state) { build_index(state, inputs().gap.shuffled); }
// Holds the same pairs as the shuffled file and differs only in their order, so the gap between
// the two times is the cost of that order to the sort.
void build_index_gap_worst_case(benchmark::State& state) { build_index(state, inputs().gap.worst_case); }

// The skeleton's wording lines, and an index of the old file to look them
// up in.
std::vector<std::string_view> skeleton_wordings_over_old_index(update::WordingIndex& index)
{
    reference::CONSTRUCTION_INDEX(index, inputs().maximum.old_translation);
    // The returned views are used after this function ends, so the table is static and the text
    // split is the one that inputs() keeps.
    static text::LineTable lines;
    int count = 0;
    text::DECOUPAGE_LIGNES(inputs().maximum.skeleton, lines, count);
    std::vector<std::string_view> wordings;
    for (int line = 1; line < count; line += 2)
        wordings.push_back(lines[line]);
    return wordings;
}

void look_up_one_at_a_time(benchmark::State& state)
{
    update::WordingIndex index;
    const auto wordings = skeleton_wordings_over_old_index(index);
    std::int64_t found = 0;
    for (auto _ : state) {
        // Starts again in each iteration, so the counter reports the hits of one pass and not a
        // sum that grows with the number of iterations.
        found = 0;
        for (const auto wording : wordings)
            found += index.entry_for(wording) != 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["lookups"] = static_cast<double>(wordings.size());
    state.counters["found"] = static_cast<double>(found);
}

// As the run does.
void look_up_together(benchmark::State& state)
{
    update::WordingIndex index;
    const auto wordings = skeleton_wordings_over_old_index(index);
    // One slot for each wording, in the same order, allocated once outside the timing.
    std::vector<std::int32_t> entries(wordings.size());
    for (auto _ : state) {
        index.entries_for(wordings, entries);
        benchmark::DoNotOptimize(entries.data());
    }
    state.counters["lookups"] = static_cast<double>(wordings.size());
    // Counted after the loop from the last pass, so that the counting is not timed; the figure can
    // be compared with that of look_up_one_at_a_time.
    state.counters["found"] = static_cast<double>(std::count_if(entries.begin(), entries.end(), [](auto e) { return e != 0; }));
}

void write_max_file(benchmark::State& state)
{
    // A name of its own, so that writing leaves alone the skeleton.txt and old.txt that other
    // benchmarks read. Each iteration writes the same path again.
    const auto name = inputs().path("written.txt");
    const auto& bytes = inputs().maximum.old_translation;
    for (auto _ : state)
        if (reference::ECRITURE_FICHIER(name, bytes) != text::SUCCESS)
            state.SkipWithError("write failed");
    count_bytes(state, bytes.size());
}

void whole_run(benchmark::State& state)
{
    const update::RunInputs names { inputs().path("skeleton.txt"), inputs().path("old.txt"), inputs().path("new.txt") };
    int pairs = 0;
    for (auto _ : state) {
        // A new Run each time, so its construction and destruction are part of the measured time.
        update::Run run(names);
        run.MISE_A_JOUR({});
        // A run that gave up early would otherwise show as a very fast one.
        if (!run.summary().written)
            state.SkipWithError("the run wrote nothing");
        pairs = run.summary().pairs_written;
    }
    state.counters["pairs"] = pairs;
}

}

BENCHMARK(read_max_file)->Unit(benchmark::kMillisecond);
BENCHMARK(split_max_file)->Unit(benchmark::kMillisecond);
BENCHMARK(build_index_max_file)->Unit(benchmark::kMillisecond);
BENCHMARK(build_index_shuffled)->Unit(benchmark::kMillisecond);
BENCHMARK(build_index_gap_worst_case)->Unit(benchmark::kMillisecond);
BENCHMARK(look_up_one_at_a_time)->Unit(benchmark::kMillisecond);
BENCHMARK(look_up_together)->Unit(benchmark::kMillisecond);
BENCHMARK(write_max_file)->Unit(benchmark::kMillisecond);
BENCHMARK(whole_run)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
