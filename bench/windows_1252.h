#pragma once

#include <string>
#include <string_view>

namespace bench {

// The Windows-1252 bytes of a UTF-8 text, so that the vocabulary reads as
// text in the source while the files hold the 8-bit bytes the tool sees.
// Throws std::invalid_argument for a character that code page lacks.
std::string windows_1252_of(std::string_view utf8);

}
