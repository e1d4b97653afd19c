#pragma once

#include "update/update_run.h"

#include <string>

namespace cli {

// The figures line, the line naming what was written (new_file, and the
// report when one was), then one line for each warning that applies, each
// ended by a line feed.
std::string run_summary_report(const update::RunSummary& summary, const std::string& new_file);

}
