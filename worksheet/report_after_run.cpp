/*
 * Writes the report of a run that wrote its file, and turns a failed write into an error message
 * and a FAILURE flag.
 */
#include "worksheet/report_after_run.h"

#include "text/error_box.h"
#include "worksheet/report_file.h"

namespace worksheet {

ReportAfterRun write_report_after_run(
    const update::Run& run, const text::Text& name, const update::RunHooks& hooks, const ReportWork& work)
{
    if (!run.summary().written)
        return {};
    // Lives until the function returns, so it spans the error message as well as the writing.
    const update::HooksInUse in_use(hooks);
    if (write_report_file(run.inputs().folder, name, report_of_run(run, work)) != text::SUCCESS) {
        text::show_error("The report could not be written / Le rapport n'a pas pu être écrit : " + name);
        return { text::FAILURE, {} };
    }
    return { text::SUCCESS, name };
}

}
