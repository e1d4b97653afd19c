#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace text {

// Names travel inside the program in UTF-8; Windows takes and gives them in
// UTF-16.

// The UTF-16 spelling of a UTF-8 name, or none when the bytes are not
// UTF-8 (a byte 0xE7 on its own, say): no other file is opened instead.
std::optional<std::u16string> utf16_from_utf8(std::string_view utf8);

// Appends the character in UTF-16: one unit, or a surrogate pair above
// U+FFFF.
void append_utf16(std::u16string& out, char32_t character);

// The UTF-8 spelling of a UTF-16 name. A lone surrogate, which a Windows
// name may hold and no UTF-8 can spell, becomes the three bytes its code
// would take: printed, it shows where it stood, and given back, it names no
// file rather than another one.
std::string utf8_from_utf16(std::u16string_view utf16);

}
