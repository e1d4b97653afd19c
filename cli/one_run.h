#pragma once

#include "cli/run_totals.h"

#include <iosfwd>
#include <optional>
#include <string>

namespace cli {

// Where the lines of one run go: each begins with prefix, which is empty
// for a single command in a single folder.
struct RunOutput {
    std::ostream& out;
    std::ostream& err;
    std::string prefix;
    bool quiet;
    // The report to write after the run, if any.
    std::optional<std::string> report;
};

// One run with the three names set, in the current folder, counted in
// totals, then its report: the run's exit status. Its errors go to err,
// its summary and warnings to out unless quiet. A report that cannot be
// written makes the status 1; the new file stays written.
int run_with_names_set(const RunOutput& output, RunTotals& totals);

}
