#include "window/click_run.h"

#include "window/general_error_handler.h"
#include "text/error_box.h"
#include "update/command_table.h"
#include "update/run_names.h"
#include "update/update_run.h"
#include "worksheet/report_after_run.h"
#include "worksheet/report_name.h"
#include "worksheet/suggestions_beside_run.h"

#include <stdexcept>

namespace ui {

void run_click(std::string_view control, const std::string& shown_folder, const ShowStatus& show_status)
{
    show_status({});
    bool ended = false;
    const text::ShownMessages shown;
    run_with_general_error_handler([control, &ended] {
        const auto* row = update::command_for_control(control);
        if (!row)
            throw std::logic_error("no command for the control " + std::string(control));
        update::choose_command(*row);
        // The report's work on the old file goes on beside the run's.
        const worksheet::SuggestionsBesideRun beside;
        update::MISE_A_JOUR();
        worksheet::write_report_after_run(worksheet::report_name_for(*row));
        ended = true;
    });
    // A run cut short by an exception may have left the summary of an
    // earlier one.
    if (ended && update::last_run_summary.written) {
        show_status(status_after_written_run(update::last_run_summary, update::NOM_NOUVEAU));
        return;
    }
    // Every way a run stops shows a box first; were one to stop silently,
    // the line still says that it stopped.
    const auto& messages = shown.messages();
    show_status(status_after_stopped_run(messages.empty() ? std::string() : messages.front(), shown_folder));
}

}
