#include "text/blanks.h"

#include <cassert>

namespace text {

bool has_run_of(std::string_view text, char byte)
{
    // A plain pass: apostrophes are common in wordings, and a search call
    // at each of them would cost more.
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const auto wanted = static_cast<unsigned char>(byte);
    unsigned char run = 0;
    for (std::size_t k = 1; k < text.size(); ++k)
        run |= (bytes[k] == wanted) & (bytes[k - 1] == wanted);
    return run != 0;
}

void SUPPRESSION_BLANCS(Text& text)
{
    text = Text(without_blanks(text));
}

void SUPPRESSION_DOUBLONS(Text& text, char c)
{
    assert(c != '\0');
    // In place: the bytes kept never overtake the bytes read, and the byte
    // before each one read is taken from the input, not from what was kept.
    std::size_t kept = 0;
    char previous = '\0';
    for (const char byte : text) {
        if (!(byte == c && previous == c))
            text[kept++] = byte;
        previous = byte;
    }
    text.resize(kept);
}

}
