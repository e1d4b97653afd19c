#pragma once

#include "bench/bench_files.h"

#include <filesystem>
#include <string>

namespace bench {

// A fresh folder holding a pair's skeleton.txt and old.txt, for the
// benchmarks that touch the disk; removed with all in it at the end.
class ScratchFolder {
public:
    explicit ScratchFolder(const MaximumSizePair& pair);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string path(const char* name) const { return (m_folder / name).string(); }

private:
    void write(const char* name, const std::string& bytes) const;

    std::filesystem::path m_folder;
};

}
