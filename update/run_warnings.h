#pragma once

#include "update/update_run.h"

#include <string>
#include <vector>

namespace update {

// Each warning that applies to a run, in the order the front ends show
// them: the English, " / ", the French, in UTF-8, without a "warning: "
// prefix and without a line end. The command line and the window show
// each after "warning: ", the report copies them in Windows-1252.
std::vector<std::string> warning_lines(const RunSummary& summary);

}
