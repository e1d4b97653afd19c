#pragma once

#include <string_view>

namespace text {

// Whether the bytes look like the start of a UTF-16 text, as an editor
// saves one: a byte-order mark (FF FE or FE FF), or a NUL in every other
// byte of the first 64 (the high bytes of Latin letters).
bool looks_like_utf16(std::string_view bytes);

}
