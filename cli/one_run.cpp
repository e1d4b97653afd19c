#include "cli/one_run.h"

#include "cli/command_line.h"
#include "cli/prefixed_lines.h"
#include "cli/run_summary_report.h"
#include "cli/usage_error.h"
#include "text/error_box.h"
#include "text/file_layer.h"
#include "text/range_failure.h"
#include "update/legacy_spelling.h"
#include "update/progress_indicator.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <ostream>

namespace cli {

namespace {

// Restores the core's hooks when the run is over, whatever happens.
class InstalledHooks {
public:
    InstalledHooks(const RunOutput& output, int& shown)
    {
        text::set_error_box([&output, &shown](const std::string& message) {
            output.err << output.prefix << message << "\n";
            output.err.flush();
            ++shown;
        });
        update::set_progress_indicator({});
    }
    ~InstalledHooks() { text::set_error_box({}); }
    InstalledHooks(const InstalledHooks&) = delete;
    InstalledHooks& operator=(const InstalledHooks&) = delete;
};

}

int run_with_names_set(const RunOutput& output, RunTotals& totals)
{
    // Writing the new file over an input would lose it before the
    // translator has seen the result.
    for (const auto* input : { &update::NOM_SQUELETTE, &update::NOM_TRADUCTION })
        if (text::file_layer().same_file(update::NOM_NOUVEAU, update::resolved_input_path(*input))) {
            totals.add_run({}, false);
            const auto message = "the output " + update::NOM_NOUVEAU + " is the same file as the input " + *input;
            // One run of many: the command line itself was right, and
            // only this run fails.
            output.err << (output.prefix.empty() ? usage_error_text(message) : output.prefix + message + "\n");
            output.err.flush();
            return EXIT_USAGE;
        }

    int shown = 0;
    InstalledHooks hooks(output, shown);
    try {
        update::MISE_A_JOUR();
    } catch (const text::RangeFailure& failure) {
        text::show_error(failure.what());
    } catch (const std::exception& failure) {
        text::show_error(std::string("Unexpected error / Erreur inattendue : ") + failure.what());
    }

    const auto& summary = update::last_run_summary;
    const bool written = shown == 0 && summary.written;
    totals.add_run(summary, written);
    if (!written)
        return EXIT_ERROR_SHOWN;
    if (!output.quiet) {
        output.out << prefixed_lines(output.prefix, run_summary_report(summary));
        output.out.flush();
    }
    return EXIT_WRITTEN;
}

}
