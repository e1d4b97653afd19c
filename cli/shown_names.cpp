/*
 * Copies a text byte by byte and writes control characters as visible escapes. A backslash is
 * copied as it is, so the result cannot be turned back into the text with certainty.
 */
#include "cli/shown_names.h"

namespace cli {

std::string shown_in_a_line(std::string_view text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string line;
    line.reserve(text.size());
    for (const char character : text) {
        // Where char is signed, a byte such as 0xC3 is negative and would pass for a control
        // character.
        const auto byte = static_cast<unsigned char>(character);
        if (byte >= 32 && byte != 127) {
            line += character;
            continue;
        }
        switch (character) {
        case '\n':
            line += "\\n";
            break;
        case '\r':
            line += "\\r";
            break;
        case '\t':
            line += "\\t";
            break;
        default:
            line += "\\x";
            // The high four bits come first: byte 31 gives 1 and F, so \x1F.
            line += HEX[byte >> 4];
            line += HEX[byte & 15];
        }
    }
    return line;
}

}
