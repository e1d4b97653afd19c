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
// empty when there is none.
std::string_view without_blanks(std::string_view text);

bool has_run_of(std::string_view text, char byte);

// Removes leading and trailing blank bytes in place.
void SUPPRESSION_BLANCS(Text& text);

// Shrinks every run of byte c to a single c, in place. c is never NUL.
void SUPPRESSION_DOUBLONS(Text& text, char c);

}
