#include "text/utf16_text.h"

#include <algorithm>

namespace text {

bool looks_like_utf16(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return true;
    const auto first = bytes.substr(0, 64);
    if (first.size() < 2)
        return false;
    // Little-endian text has its NULs at odd places, big-endian at even ones.
    for (const std::size_t start : { std::size_t { 0 }, std::size_t { 1 } }) {
        bool all_nul = true;
        for (auto k = start; k < first.size() && all_nul; k += 2)
            all_nul = first[k] == '\0';
        if (all_nul)
            return true;
    }
    return false;
}

}
