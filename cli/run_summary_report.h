#pragma once

#include "update/update_run.h"

#include <string>

namespace cli {

// The figures line, then one line for each warning that applies, each
// ended by a line feed.
std::string run_summary_report(const update::RunSummary& summary);

}
