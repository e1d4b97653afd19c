// Writes the folders of a batch, each holding the skeleton and the old
// file of one command of the table, the commands in turn, with files of
// its own (of the seed plus its number):
//   write_batch_folders FOLDER COUNT PAIRS [SEED]
// The folders are FOLDER/01, FOLDER/02, ..., so that a shell's sorted
// list of them is their order.
#include "bench/bench_files.h"
#include "bench/written_file.h"
#include "text/utf8_path.h"
#include "update/command_table.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view PROGRAM = "write_batch_folders";

}

int main(int argc, char** argv)
{
    if (argc < 4 || argc > 5) {
        std::cerr << "usage: write_batch_folders FOLDER COUNT PAIRS [SEED]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const int count = std::atoi(argv[2]);
    const int pairs = std::atoi(argv[3]);
    const auto seed = argc == 5 ? std::strtoull(argv[4], nullptr, 10) : bench::DEFAULT_SEED;
    if (count < 1 || count > 99 || pairs < 1 || pairs > bench::MAX_PAIRS) {
        std::cerr << "write_batch_folders: from 1 to 99 folders, from 1 to " << bench::MAX_PAIRS << " pairs\n";
        return 2;
    }
    for (int k = 0; k < count; ++k) {
        const auto number = std::to_string(k + 1);
        const auto here = folder / (number.size() == 1 ? "0" + number : number);
        std::filesystem::create_directories(here);
        const auto& row = update::COMMAND_TABLE[static_cast<std::size_t>(k) % update::COMMAND_TABLE.size()];
        const auto files = bench::pair_of_pairs(seed + static_cast<std::uint64_t>(k), pairs);
        if (!bench::write_file(here / text::path_from_utf8(std::string(row.skeleton)), files.skeleton, PROGRAM)
            || !bench::write_file(here / text::path_from_utf8(std::string(row.old_translation)), files.old_translation, PROGRAM))
            return 1;
    }
    return 0;
}
