#pragma once

#include <cstddef>
#include <string>

namespace files {

// The longest name of one file that the systems take: 255 bytes on Linux
// file systems, 255 UTF-16 units on Windows, no fewer than 255 bytes of
// UTF-8 could hold.
inline constexpr std::size_t NAME_LIMIT = 255;

// A name beside the file of that path for a temporary file: the file's own
// name followed by ".tmp" and six random characters, so that the
// translator recognises one left by a process killed outright. A name too
// long for that is shortened, never inside a UTF-8 character.
std::string temporary_name_for(const std::string& path);

}
