// Feeds any bytes to the line splitter, the trimming and the run shrinking,
// and checks the rules they promise against a plain reading of the bytes,
// and the line splitter against its reference form.

#include "text/blanks.h"
#include "text/line_split.h"
#include "text/line_split_one_by_one.h"
#include "text/range_failure.h"

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// What joining the lines with CR LF must give back: every CR that ends a
// line becomes CR LF (a CR LF stays one line end), except that a final CR
// adds nothing.
std::string expected_join(std::string_view text)
{
    std::string expected;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            expected += text[i];
            continue;
        }
        const bool followed_by_line_feed = i + 1 < text.size() && text[i + 1] == '\n';
        if (i + 1 == text.size())
            break; // a final CR only ends the last line
        expected += "\r\n";
        if (followed_by_line_feed)
            ++i;
    }
    return expected;
}

std::size_t expected_count(std::string_view text)
{
    if (text.empty())
        return 0;
    std::size_t count = 0;
    for (const char byte : text)
        count += byte == '\r';
    return text.back() == '\r' ? count : count + 1;
}

// The block scan against the search per line: the same throw, count and
// slots, each pointing at the same bytes.
void check_same_as_one_by_one(std::string_view text, bool threw, int count, const text::LineTable& lines)
{
    static text::LineTable reference;
    int reference_count = -1;
    bool reference_threw = false;
    try {
        text::split_lines_one_by_one(text, reference, reference_count);
    } catch (const text::RangeFailure&) {
        reference_threw = true;
    }
    require(threw == reference_threw && count == reference_count, "same throw and count as the search per line");
    const int stored = threw ? text::MAX_LIGNES : count;
    for (int slot = 1; slot <= stored; ++slot)
        require(lines[slot].data() == reference[slot].data() && lines[slot].size() == reference[slot].size(),
            "same slots as the search per line");
}

void check_split(std::string_view text)
{
    static text::LineTable lines;
    int count = -1;
    bool threw = false;
    try {
        text::DECOUPAGE_LIGNES(text, lines, count);
    } catch (const text::RangeFailure&) {
        threw = true;
    }
    check_same_as_one_by_one(text, threw, count, lines);
    if (threw) {
        require(expected_count(text) > static_cast<std::size_t>(text::MAX_LIGNES), "range failure within the limit");
        return;
    }
    require(count >= 0 && static_cast<std::size_t>(count) == expected_count(text), "line count");
    std::string joined;
    for (int slot = 1; slot <= count; ++slot) {
        const auto line = lines[slot];
        require(line.find('\r') == std::string_view::npos, "no line holds a CR");
        // Every slot views the text itself.
        require(line.empty() || (line.data() >= text.data() && line.data() + line.size() <= text.data() + text.size()),
            "slot views the text");
        if (slot > 1)
            joined += "\r\n";
        joined += line;
    }
    require(joined == expected_join(text), "lines joined with CR LF give the text back");
}

bool blank(char byte)
{
    return byte == ' ' || byte == '\r' || byte == '\n';
}

void check_trimming(std::string_view input)
{
    std::string trimmed(input);
    text::SUPPRESSION_BLANCS(trimmed);
    require(text::without_blanks(input) == trimmed, "both forms of trimming agree");
    std::size_t leading = 0;
    while (leading < input.size() && blank(input[leading]))
        ++leading;
    if (leading == input.size()) {
        require(trimmed.empty(), "only blanks trim to nothing");
        return;
    }
    require(!trimmed.empty() && !blank(trimmed.front()) && !blank(trimmed.back()), "no blank at either end");
    require(input.substr(leading, trimmed.size()) == trimmed, "trimming keeps the inner bytes");
    for (std::size_t i = leading + trimmed.size(); i < input.size(); ++i)
        require(blank(input[i]), "only blanks removed at the end");
}

void check_shrinking(std::string_view input, char c)
{
    std::string shrunk(input);
    text::SUPPRESSION_DOUBLONS(shrunk, c);
    std::string expected;
    for (std::size_t i = 0; i < input.size(); ++i)
        if (!(input[i] == c && i > 0 && input[i - 1] == c))
            expected += input[i];
    require(shrunk == expected, "a run of c becomes one c, every other byte stays");
    require(shrunk.find(std::string(2, c)) == std::string::npos, "no run of c is left");
    require(text::has_run_of(input, c) == (shrunk.size() != input.size()), "a run is seen where shrinking changes");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    check_split(text);
    check_trimming(text);
    check_shrinking(text, '\'');
    // Any other byte as well: the first one, when it is not NUL.
    if (!text.empty() && text.front() != '\0')
        check_shrinking(text, text.front());
    return 0;
}
