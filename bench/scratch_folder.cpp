/*
 * Creates a uniquely named folder under the system's temporary directory, fills it with a pair's
 * two files and deletes it on destruction.
 */
#include "bench/scratch_folder.h"

#include "bench/written_file.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace bench {

ScratchFolder::ScratchFolder(const MaximumSizePair& pair)
{
    // mkdtemp overwrites the six X in place, hence a writable string.
    auto pattern = (std::filesystem::temp_directory_path() / "qv-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a scratch folder");
    m_folder = pattern;
    write("skeleton.txt", pair.skeleton);
    write("old.txt", pair.old_translation);
}

ScratchFolder::~ScratchFolder()
{
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void ScratchFolder::write(const char* name, const std::string& bytes) const
{
    if (!write_file(m_folder / name, bytes, "scratch folder"))
        throw std::runtime_error(std::string("cannot write ") + name);
}

}
