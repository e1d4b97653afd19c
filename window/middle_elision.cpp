#include "window/middle_elision.h"

#include <cstddef>
#include <vector>

namespace ui {

namespace {

// Where each character starts, and the text's end.
std::vector<std::size_t> character_starts(const std::string& text)
{
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < text.size(); ++at)
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80)
            starts.push_back(at);
    starts.push_back(text.size());
    return starts;
}

}

std::string elided_in_the_middle(const std::string& text, int width, const TextWidth& measure)
{
    if (measure(text) <= width)
        return text;
    const int room = width - measure(ELLIPSIS);
    if (room < 0)
        return {};
    const auto starts = character_starts(text);
    const std::size_t characters = starts.size() - 1;
    auto head_of = [&](std::size_t count) { return std::string_view(text).substr(0, starts[count]); };
    auto tail_of = [&](std::size_t count) { return std::string_view(text).substr(starts[characters - count]); };

    // One character at a time to the narrower side, so that both ends show
    // about as much, and to the other side once it no longer fits.
    std::size_t head = 0;
    std::size_t tail = 0;
    int head_width = 0;
    int tail_width = 0;
    while (head + tail < characters) {
        const int longer_head = measure(head_of(head + 1));
        const int longer_tail = measure(tail_of(tail + 1));
        const bool head_fits = longer_head + tail_width <= room;
        const bool tail_fits = head_width + longer_tail <= room;
        if (head_fits && (head_width <= tail_width || !tail_fits)) {
            ++head;
            head_width = longer_head;
        } else if (tail_fits) {
            ++tail;
            tail_width = longer_tail;
        } else {
            break;
        }
    }
    // Pieces measured apart may come out wider together, where the font
    // pairs their letters.
    for (;;) {
        auto shown = std::string(head_of(head)) + std::string(ELLIPSIS) + std::string(tail_of(tail));
        if (measure(shown) <= width || head + tail == 0)
            return shown;
        if (head >= tail)
            --head;
        else
            --tail;
    }
}

}
