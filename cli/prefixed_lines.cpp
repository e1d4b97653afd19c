/*
 * Copies text line by line with a prefix before each; a last line without a line feed still gets
 * one, and empty text gives an empty result.
 */
#include "cli/prefixed_lines.h"

namespace cli {

std::string prefixed_lines(std::string_view prefix, std::string_view lines)
{
    std::string result;
    while (!lines.empty()) {
        const auto end = lines.find('\n');
        const auto length = end == std::string_view::npos ? lines.size() : end + 1;
        result += prefix;
        result += lines.substr(0, length);
        lines.remove_prefix(length);
    }
    return result;
}

}
