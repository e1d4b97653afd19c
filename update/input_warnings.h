#pragma once

#include "update/update_run.h"

#include <string_view>

namespace update {

// Notes in the summary what the two inputs hold that the user should know
// of: a byte-order mark, two encodings the new file would mix, a name
// present under both spellings (NOM_SQUELETTE and NOM_TRADUCTION). It
// changes nothing in the run.
void note_input_warnings(std::string_view skeleton, std::string_view old_text, RunSummary& summary);

}
