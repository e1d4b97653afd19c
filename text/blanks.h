#pragma once

#include "text/text.h"

#include <string_view>

namespace text {

// Space, carriage return and line feed; a tab is not blank.
constexpr bool is_blank(char byte)
{
    return byte == ' ' || byte == '\r' || byte == '\n';
}

// The bytes between the first and the last non-blank byte, both included;
// empty when there is none. The one trim of the product, in this header for
// the loops that trim a wording at each comparison.
inline std::string_view without_blanks(std::string_view text)
{
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && is_blank(text[first]))
        ++first;
    while (end > first && is_blank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

bool has_run_of(std::string_view text, char byte);

// Removes leading and trailing blank bytes in place.
void SUPPRESSION_BLANCS(Text& text);

// Shrinks every run of byte c to a single c, in place. c is never NUL.
void SUPPRESSION_DOUBLONS(Text& text, char c);

}
