#include "bench/scratch_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace bench {

ScratchFolder::ScratchFolder(const MaximumSizePair& pair)
{
    auto pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    m_folder = pattern;
    write("skeleton.txt", pair.skeleton);
    write("old.txt", pair.old_translation);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void ScratchFolder::write(const char* name, const std::string& bytes) const
{
    std::ofstream out(m_folder / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error(std::string("cannot write ") + name);
}

}
