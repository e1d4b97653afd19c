#pragma once

#include <filesystem>
#include <string>

namespace text {

// Names are UTF-8 inside the program. A std::filesystem::path built from a
// std::string, or read back with string(), takes Windows's 8-bit code page
// instead, which cannot spell every name: these convert through UTF-8 on
// every system (on Linux they keep the bytes as they are).
std::filesystem::path path_from_utf8(const std::string& name);
std::string utf8_from_path(const std::filesystem::path& path);

}
