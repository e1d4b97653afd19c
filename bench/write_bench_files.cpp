// Writes the benchmark's input files into a folder:
//   write_bench_files FOLDER [SEED]
#include "bench/bench_files.h"
#include "bench/written_file.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view PROGRAM = "write_bench_files";

}

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: write_bench_files FOLDER [SEED]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const auto seed = argc == 3 ? std::strtoull(argv[2], nullptr, 10) : bench::DEFAULT_SEED;
    std::filesystem::create_directories(folder);

    const auto write_pair = [&](const char* prefix, const bench::MaximumSizePair& pair) {
        return bench::write_file(folder / (std::string(prefix) + "skeleton.txt"), pair.skeleton, PROGRAM)
            && bench::write_file(folder / (std::string(prefix) + "old.txt"), pair.old_translation, PROGRAM);
    };
    const auto worst = bench::gap_worst_case(seed);
    const auto collisions = bench::hash_collision_pairs(seed);
    const bool written = write_pair("", bench::maximum_size_pair(seed))
        && write_pair("distinct_", bench::maximum_size_pair(seed, bench::OldWordings::AllDistinct))
        && write_pair("crafted_", collisions.crafted)
        && write_pair("ordinary_", collisions.ordinary)
        && write_pair("one_pair_", bench::one_pair_files())
        && bench::write_file(folder / "gap_worst_case_old.txt", worst.worst_case, PROGRAM)
        && bench::write_file(folder / "shuffled_old.txt", worst.shuffled, PROGRAM);
    return written ? 0 : 1;
}
