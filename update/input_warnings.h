#pragma once

#include "text/line_table.h"
#include "update/run_names.h"
#include "update/update_run.h"
#include "update/wording_index.h"

#include <string_view>

namespace update {

// Notes in the summary what the two inputs hold that the user should know
// of: a byte-order mark, two encodings the new file would mix, a name
// present under both spellings (the inputs' NOM_SQUELETTE and
// NOM_TRADUCTION). It changes nothing in the run.
void note_input_warnings(
    const RunInputs& inputs, std::string_view skeleton, std::string_view old_text, RunSummary& summary);

// Notes in the summary the inputs that look like a slip of the user: an old
// file without a translation (a skeleton), a skeleton whose pairs are
// mostly translated (the two files swapped), an old file that translates
// and gave nothing (another product or language). After the lookups, with
// the old file's index, the skeleton's lines and its pairs, and the
// carried count noted.
void note_suspicious_inputs(
    const WordingIndex& index, const text::LineTable& skeleton_lines, int pairs, RunSummary& summary);

}
