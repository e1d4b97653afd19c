#pragma once

#include "text/line_table.h"

#include <string_view>

namespace text {

// Cuts text into lines, stored in slots 1 to count of lines; slots above
// count keep what they held. A carriage return ends a line and swallows a
// line feed right after it; a line feed alone is an ordinary byte; a final
// carriage return adds no line, a final CR LF adds one empty line; an empty
// text has no line. The slots view text, which must outlive their use.
// Throws RangeFailure on the 100001st line.
void DECOUPAGE_LIGNES(std::string_view text, LineTable& lines, int& count);

}
