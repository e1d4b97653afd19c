#pragma once

#include <filesystem>
#include <string_view>

namespace bench {

// Writes the bytes as the whole file under the path, replacing what it
// held. Where it cannot, says so on standard error after the program's name
// and gives false, so that a tool can stop with a failing status.
bool write_file(const std::filesystem::path& path, std::string_view bytes, std::string_view program);

}
