#pragma once

// A plain model of the pair-file format, written position by position from
// its rules and apart from the code under test, so that checks against it
// catch the code's faults instead of repeating them. Header-only: the fuzz
// targets use it without the rest of the test support.

#include <string>
#include <string_view>
#include <vector>

namespace testing_support::model {

// A CR ends a line and the next starts after it, or after the LF that
// follows it; the last byte, when it is not a CR, ends the last line.
inline std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            result.push_back(text.substr(start, i - start));
            if (i + 1 < text.size())
                start = text[i + 1] == '\n' ? i + 2 : i + 1;
        } else if (i + 1 == text.size()) {
            result.push_back(text.substr(start));
        }
    }
    return result;
}

// Without spaces, CRs and LFs at both ends.
inline std::string_view trimmed(std::string_view text)
{
    const auto blank = [](char byte) { return byte == ' ' || byte == '\r' || byte == '\n'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Every run of apostrophes shrunk to one.
inline std::string shrunk_apostrophes(std::string_view text)
{
    std::string result;
    for (const char byte : text)
        if (!(byte == '\'' && !result.empty() && result.back() == '\''))
            result += byte;
    return result;
}

}
