#pragma once

#include "update/update_run.h"

#include <string>
#include <vector>

namespace update {

// Each warning that applies to a run, in the order the front ends show
// them: without a "warning: " prefix and without a line end. The command
// line prints each after "warning: ", the report copies them.
std::vector<std::string> warning_lines(const RunSummary& summary);

}
