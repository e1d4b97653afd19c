#include "cli/one_run.h"

#include "cli/command_line.h"
#include "cli/prefixed_lines.h"
#include "cli/run_summary_report.h"
#include "cli/shown_names.h"
#include "cli/usage_error.h"
#include "files/file_layer.h"
#include "files/file_replacement.h"
#include "files/output_target.h"
#include "text/error_box.h"
#include "text/range_failure.h"
#include "text/utf8_path.h"
#include "update/legacy_spelling.h"
#include "update/progress_indicator.h"
#include "update/run_names.h"
#include "update/update_run.h"
#include "worksheet/report_after_run.h"
#include "worksheet/suggestions_beside_run.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace cli {

namespace {

// Restores the core's hooks when the run is over, whatever happens.
class InstalledHooks {
public:
    InstalledHooks(const RunOutput& output, int& shown)
    {
        text::set_error_box([&output, &shown](const std::string& message) {
            output.err << output.prefix << shown_in_a_line(message) << "\n";
            output.err.flush();
            ++shown;
        });
        update::set_progress_indicator({});
    }
    ~InstalledHooks() { text::set_error_box({}); }
    InstalledHooks(const InstalledHooks&) = delete;
    InstalledHooks& operator=(const InstalledHooks&) = delete;
};

int refused_run(const RunOutput& output, RunTotals& totals, const std::string& message)
{
    totals.add_run({}, false);
    // One run of many: the command line itself was right, and only this
    // run fails.
    output.err << (output.prefix.empty() ? usage_error_text(message) : output.prefix + shown_in_a_line(message) + "\n");
    output.err.flush();
    return EXIT_USAGE;
}

// The same name, or two names of one file.
bool same_file_or_name(const std::string& first, const std::string& second)
{
    return text::path_from_utf8(first).lexically_normal() == text::path_from_utf8(second).lexically_normal()
        || files::file_layer().same_file(first, second);
}

}

int run_with_names_set(const RunOutput& output, RunTotals& totals)
{
    // Writing the new file over an input would lose it before the
    // translator has seen the result; the report over either, the same.
    // Kept beside the file the output's links lead to.
    const auto kept = files::kept_name_of(files::output_target(files::file_layer(), update::NOM_NOUVEAU).path);
    for (const auto* input : { &update::NOM_SQUELETTE, &update::NOM_TRADUCTION }) {
        const auto path = update::resolved_input_path(*input);
        if (files::file_layer().same_file(update::NOM_NOUVEAU, path))
            return refused_run(
                output, totals, "the output " + update::NOM_NOUVEAU + " is the same file as the input " + *input);
        // Nor would keeping the earlier new file over it.
        if (same_file_or_name(kept, path))
            return refused_run(output, totals,
                "the output " + update::NOM_NOUVEAU + " keeps an earlier file as " + kept + ", which is the input "
                    + *input);
        if (output.report && same_file_or_name(*output.report, path))
            return refused_run(
                output, totals, "the report " + *output.report + " is the same file as the input " + *input);
    }
    if (output.report && same_file_or_name(*output.report, update::NOM_NOUVEAU))
        return refused_run(
            output, totals, "the report " + *output.report + " is the same file as the output " + update::NOM_NOUVEAU);
    // Nor over the earlier new file that the run keeps, or kept before.
    if (output.report && same_file_or_name(*output.report, kept))
        return refused_run(output, totals,
            "the report " + *output.report + " is the name an earlier output " + update::NOM_NOUVEAU + " is kept under");

    int shown = 0;
    InstalledHooks hooks(output, shown);
    // The report's work on the old file goes on beside the run's.
    std::optional<worksheet::SuggestionsBesideRun> beside;
    if (output.report)
        beside.emplace();
    try {
        update::MISE_A_JOUR();
    } catch (const text::RangeFailure& failure) {
        text::show_error(failure.what());
    } catch (const std::exception& failure) {
        text::show_error(std::string("Unexpected error / Erreur inattendue : ") + failure.what());
    }

    const auto& summary = update::last_run_summary;
    const bool written = shown == 0 && summary.written;
    bool report_failed = false;
    if (output.report) {
        try {
            report_failed = worksheet::write_report_after_run(*output.report) != text::SUCCESS;
        } catch (const std::exception& failure) {
            text::show_error(std::string("Unexpected error / Erreur inattendue : ") + failure.what());
            report_failed = true;
        }
    }
    totals.add_run(summary, written);
    if (!written)
        return EXIT_ERROR_SHOWN;
    if (!output.quiet) {
        auto report = run_summary_report(summary, update::NOM_NOUVEAU);
        if (!summary.kept_earlier_as.empty())
            report += "kept the earlier " + shown_in_a_line(update::NOM_NOUVEAU) + " as " + shown_in_a_line(summary.kept_earlier_as) + "\n";
        // The new file written to standard output must not mix with them.
        const bool into_output = files::output_target(files::file_layer(), update::NOM_NOUVEAU).descriptor == 1;
        auto& figures = into_output ? output.err : output.out;
        figures << prefixed_lines(output.prefix, report);
        figures.flush();
    }
    return report_failed ? EXIT_ERROR_SHOWN : EXIT_WRITTEN;
}

}
