#pragma once

#include "suggestions/process_cores.h"
#include "update/update_run.h"
#include "worksheet/report_text.h"
#include "worksheet/suggestions_beside_run.h"

#include <cstddef>

namespace worksheet {

// How a report is worked out: with the threads it may use, and the work on
// the old file started beside the run, if any.
struct ReportWork {
    std::size_t threads = suggestions::cores_of_process();
    SuggestionsBesideRun* beside = nullptr;
};

// The report of a finished run made for one that wrote the new file, from
// its result alone: the figures and warnings, then the wordings to
// translate with their suggestions, the old wordings no longer in the
// skeleton and those translated differently. Throws std::logic_error for
// any other run.
ReportText report_of_run(const update::Run& run, const ReportWork& work = {});

}
