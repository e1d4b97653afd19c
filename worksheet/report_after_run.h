#pragma once

#include "text/text.h"
#include "update/run_hooks.h"
#include "update/update_run.h"
#include "worksheet/report_contents.h"

namespace worksheet {

// Called by a front end after each run made for a report: when the run
// wrote the new file, writes its report under name, giving the name
// written; after any other run writes nothing, so that an earlier report
// stays as it was, and gives the empty name. A report that cannot be
// written is shown through the hooks, naming it, and gives FAILURE; the new
// file stays written.
struct ReportAfterRun {
    text::FileResultFlag flag = text::SUCCESS;
    text::Text written;
};

ReportAfterRun write_report_after_run(
    const update::Run& run, const text::Text& name, const update::RunHooks& hooks, const ReportWork& work = {});

}
