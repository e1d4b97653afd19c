#pragma once

#include <span>
#include <string>
#include <string_view>

namespace ui {

// The lines of the help memo, in UTF-8: 80 of them, the last two empty. A
// line is a paragraph, which the memo wraps at its width. Each section
// also says what the update writes beside the new file: the report and the
// earlier new file kept.
std::span<const std::string_view> help_lines();

// The lines joined by line_end: a line feed for the Qt memo, CR LF for the
// Windows edit control, which breaks lines only there.
std::string help_text(std::string_view line_end = "\n");

}
