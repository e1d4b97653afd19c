#include "bench/written_file.h"

#include <fstream>
#include <iostream>

namespace bench {

bool write_file(const std::filesystem::path& path, std::string_view bytes, std::string_view program)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closed before the check, so that a failure to flush counts too.
    file.close();
    if (!file) {
        std::cerr << program << ": cannot write " << path << "\n";
        return false;
    }
    return true;
}

}
