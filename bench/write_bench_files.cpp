// Writes the benchmark's input files into a folder:
//   write_bench_files FOLDER [SEED]
#include "bench/bench_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

bool write_file(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        std::cerr << "write_bench_files: cannot write " << path << "\n";
        return false;
    }
    return true;
}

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
        return write_file(folder / (std::string(prefix) + "skeleton.txt"), pair.skeleton)
            && write_file(folder / (std::string(prefix) + "old.txt"), pair.old_translation);
    };
    const auto worst = bench::gap_worst_case(seed);
    const auto collisions = bench::hash_collision_pairs(seed);
    const bool written = write_pair("", bench::maximum_size_pair(seed))
        && write_pair("distinct_", bench::maximum_size_pair(seed, bench::OldWordings::AllDistinct))
        && write_pair("crafted_", collisions.crafted)
        && write_pair("ordinary_", collisions.ordinary)
        && write_pair("one_pair_", bench::one_pair_files())
        && write_file(folder / "gap_worst_case_old.txt", worst.worst_case)
        && write_file(folder / "shuffled_old.txt", worst.shuffled);
    return written ? 0 : 1;
}
