#include "text/blanks.h"

#include <cassert>

namespace text {

std::string_view without_blanks(std::string_view text)
{
    std::size_t first = 0;
    std::size_t end = text.size();
    while (first < end && is_blank(text[first]))
        ++first;
    while (end > first && is_blank(text[end - 1]))
        --end;
    return text.substr(first, end - first);
}

bool has_run_of(std::string_view text, char byte)
{
    const char pair[] = { byte, byte };
    return text.find(std::string_view(pair, 2)) != std::string_view::npos;
}

void SUPPRESSION_BLANCS(Text& text)
{
    text = Text(without_blanks(text));
}

void SUPPRESSION_DOUBLONS(Text& text, char c)
{
    assert(c != '\0');
    Text shrunk;
    shrunk.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == c && i > 0 && text[i - 1] == c)
            continue;
        shrunk += text[i];
    }
    text = std::move(shrunk);
}

}
