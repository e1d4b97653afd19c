#include "cli/standard_stream.h"

namespace cli {

std::size_t complete_utf8_length(std::string_view bytes)
{
    // Back over at most three continuation bytes to the lead byte that
    // could own them.
    std::size_t lead = bytes.size();
    std::size_t continuations = 0;
    while (lead > 0 && continuations < 3 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80) {
        --lead;
        ++continuations;
    }
    if (lead == 0)
        return bytes.size();
    const auto byte = static_cast<unsigned char>(bytes[lead - 1]);
    std::size_t length = 0;
    if ((byte & 0xE0) == 0xC0)
        length = 2;
    else if ((byte & 0xF0) == 0xE0)
        length = 3;
    else if ((byte & 0xF8) == 0xF0)
        length = 4;
    // An ASCII byte, a character already whole, or bytes that are no UTF-8
    // and that waiting would not mend.
    if (length == 0 || continuations + 1 >= length)
        return bytes.size();
    return lead - 1;
}

}
