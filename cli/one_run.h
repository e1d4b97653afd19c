#pragma once

#include "cli/run_totals.h"
#include "suggestions/process_cores.h"
#include "files/file_layer.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>

namespace cli {

// What one run of the command line is asked to do: its three files, the
// report to write after it if any, and the threads that report may use.
struct RunRequest {
    update::RunInputs inputs;
    std::optional<std::string> report;
    std::size_t report_threads = suggestions::cores_of_process();
};

// Where the lines of one run go: each begins with prefix, which is empty
// for a single command in a single folder.
struct RunOutput {
    std::ostream& out;
    std::ostream& err;
    std::string prefix;
    bool quiet;
};

// What one run came to: its exit status, whether it wrote the new file
// without a message, and its summary, the report it wrote named in it.
struct RunOutcome {
    int status = 0;
    bool written = false;
    update::RunSummary summary;
};

// One run and then its report, working through files: its errors go to
// err, its summary and warnings to out unless quiet. A report that cannot
// be written makes the status 1; the new file stays written. Holds no
// state but its own, so that runs on different files may go on in
// threads at once, each with its own streams.
RunOutcome run_one(const RunRequest& request, const RunOutput& output, files::FileLayer& files);

// run_one, counted in totals: the run's exit status.
int run_counted(const RunRequest& request, const RunOutput& output, RunTotals& totals);

}
