#pragma once

#include <optional>

namespace text {

// The byte that Windows-1252, the 8-bit code page of the products' files
// and of the names Windows gives them, has for the character; none for a
// character it lacks. ASCII and U+00A0 to U+00FF are the bytes of their
// own numbers; 0x80 to 0x9F hold other characters (€, ‘, ’, Œ...), so
// that the controls U+0080 to U+009F have no byte.
std::optional<char> windows_1252_byte(char32_t character);

}
