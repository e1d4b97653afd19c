#pragma once

#include <cstdint>
#include <string>

namespace text {

// A counted string of 8-bit bytes. Bytes are compared unsigned, as
// std::char_traits<char> does, so std::string ordering is the byte order.
using Text = std::string;

// 0 for success, 1 for failure: what the whole-file routines return.
using FileResultFlag = std::uint16_t;

inline constexpr FileResultFlag SUCCESS = 0;
inline constexpr FileResultFlag FAILURE = 1;

}
