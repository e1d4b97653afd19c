#include "window/click_run.h"

#include "window/general_error_handler.h"
#include "window/work_folder.h"
#include "update/command_table.h"
#include "update/run_names.h"
#include "update/update_run.h"
#include "worksheet/report_after_run.h"
#include "worksheet/report_name.h"
#include "worksheet/suggestions_beside_run.h"

#include <optional>
#include <stdexcept>

namespace ui {

void run_click(std::string_view control, const files::Folder& folder, const std::string& shown_folder,
    const ShowStatus& show_status, const update::RunHooks& face)
{
    show_status({});
    // Every message goes to the face's box; the first is kept for the
    // status lines.
    std::optional<std::string> first_message;
    auto hooks = face;
    hooks.error_box = [&face, &first_message](const std::string& message) {
        if (!first_message)
            first_message = message;
        face.show_error(message);
    };
    std::optional<update::RunSummary> written;
    std::string new_file;
    // Not the folder opened with the window, should it have been removed
    // and made again since: the one the translator sees under its name.
    const auto folder_now = work_folder_now(folder);
    run_with_general_error_handler(hooks, [control, &folder = folder_now, &hooks, &written, &new_file] {
        const auto* row = update::command_for_control(control);
        if (!row)
            throw std::logic_error("no command for the control " + std::string(control));
        update::Run run(update::inputs_of_command(*row, true, folder));
        // The report's work on the old file goes on beside the run's, and
        // ends before the run's index goes.
        const worksheet::ReportWork work;
        worksheet::SuggestionsBesideRun beside(work.threads);
        auto run_hooks = hooks;
        run_hooks.index_built = beside.notice();
        run.MISE_A_JOUR(run_hooks);
        const auto report = worksheet::write_report_after_run(
            run, worksheet::report_name_for(*row), hooks, { work.threads, &beside });
        if (run.summary().written) {
            written = run.summary();
            written->report_name = report.written;
            new_file = run.inputs().NOM_NOUVEAU;
        }
    });
    if (written) {
        show_status(status_after_written_run(*written, new_file));
        return;
    }
    // Every way a run stops shows a box first; were one to stop silently,
    // the line still says that it stopped.
    show_status(status_after_stopped_run(first_message.value_or(std::string()), shown_folder));
}

}
