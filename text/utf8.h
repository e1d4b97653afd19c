#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace text {

// The character that starts at bytes[at], advancing at past it; none for
// a byte that does not start a well-formed UTF-8 sequence (an overlong
// form, a surrogate, a code point above U+10FFFF, a cut sequence), and
// then at moves on by that one byte.
std::optional<char32_t> next_utf8_character(std::string_view bytes, std::size_t& at);

// Whether the text holds a byte above 127.
bool has_high_byte(std::string_view text);

// Whether the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

}
