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
#include "text/unexpected_failure.h"
#include "text/utf8_path.h"
#include "update/legacy_spelling.h"
#include "worksheet/report_after_run.h"
#include "worksheet/suggestions_beside_run.h"

#include <filesystem>
#include <optional>
#include <ostream>

namespace cli {

namespace {

// The run's messages, one line each on err after the prefix, counted.
text::ErrorBox error_lines(const RunOutput& output, int& shown)
{
    return [&output, &shown](const std::string& message) {
        output.err << output.prefix << shown_in_a_line(message) << "\n";
        output.err.flush();
        ++shown;
    };
}

RunOutcome refused_run(const RunOutput& output, const std::string& message)
{
    // One run of many: the command line itself was right, and only this
    // run fails.
    output.err << (output.prefix.empty() ? usage_error_text(message) : output.prefix + shown_in_a_line(message) + "\n");
    output.err.flush();
    return { EXIT_USAGE, false, {} };
}

// The same name, or two names of one file, in the folder.
bool same_file_or_name(
    files::FileLayer& files, const files::Folder& folder, const std::string& first, const std::string& second)
{
    return text::path_from_utf8(first).lexically_normal() == text::path_from_utf8(second).lexically_normal()
        || files.same_file(folder, first, second);
}

// Writing the new file over an input would lose it before the translator
// has seen the result; the report over either, the same. The refusal's
// text, or empty when the run may go on.
std::string overwritten_input(const RunRequest& request, files::FileLayer& files)
{
    const auto& [skeleton, old_translation, output, for_report, folder] = request.inputs;
    const auto& report = request.report;
    // Kept beside the file the output's links lead to.
    const auto kept = files::kept_name_of(files::output_target(files, folder, output).path);
    for (const auto* input : { &skeleton, &old_translation }) {
        const auto path = update::resolved_input_path(folder, *input);
        if (files.same_file(folder, output, path))
            return "the output " + output + " is the same file as the input " + *input;
        // Nor would keeping the earlier new file over it.
        if (same_file_or_name(files, folder, kept, path))
            return "the output " + output + " keeps an earlier file as " + kept + ", which is the input " + *input;
        if (report && same_file_or_name(files, folder, *report, path))
            return "the report " + *report + " is the same file as the input " + *input;
    }
    if (report && same_file_or_name(files, folder, *report, output))
        return "the report " + *report + " is the same file as the output " + output;
    // Nor over the earlier new file that the run keeps, or kept before.
    if (report && same_file_or_name(files, folder, *report, kept))
        return "the report " + *report + " is the name an earlier output " + output + " is kept under";
    return {};
}

void show_unexpected(const update::RunHooks& hooks, const std::exception& failure)
{
    hooks.show_error(text::unexpected_failure(failure));
}

// The figures and warnings of a run that wrote its new file.
void show_figures(const RunOutput& output, const update::RunSummary& summary, const files::Folder& folder,
    const text::Text& new_file, files::FileLayer& files)
{
    auto report = run_summary_report(summary, new_file);
    if (!summary.kept_earlier_as.empty())
        report += "kept the earlier " + shown_in_a_line(new_file) + " as " + shown_in_a_line(summary.kept_earlier_as) + "\n";
    // The new file written to standard output must not mix with them.
    const bool into_output = files::output_target(files, folder, new_file).descriptor == 1;
    auto& figures = into_output ? output.err : output.out;
    figures << prefixed_lines(output.prefix, report);
    figures.flush();
}

}

RunOutcome run_one(const RunRequest& request, const RunOutput& output, files::FileLayer& files)
{
    // The file layer is in use for the checks as for the run.
    const files::ScopedFileLayer in_use(files);
    if (const auto refusal = overwritten_input(request, files); !refusal.empty())
        return refused_run(output, refusal);

    int shown = 0;
    update::RunHooks hooks { error_lines(output, shown), {}, {}, &files };
    auto inputs = request.inputs;
    inputs.for_report = request.report.has_value();
    update::Run run(std::move(inputs));
    // The report's work on the old file goes on beside the run's; it
    // ends before the run's index goes.
    std::optional<worksheet::SuggestionsBesideRun> beside;
    if (request.report) {
        beside.emplace(request.report_threads);
        hooks.index_built = beside->notice();
    }
    try {
        run.MISE_A_JOUR(hooks);
    } catch (const text::RangeFailure& failure) {
        hooks.show_error(failure.what());
    } catch (const std::exception& failure) {
        show_unexpected(hooks, failure);
    }

    RunOutcome outcome { EXIT_ERROR_SHOWN, shown == 0 && run.summary().written, run.summary() };
    bool report_failed = false;
    if (request.report) {
        try {
            const auto written = worksheet::write_report_after_run(
                run, *request.report, hooks, { request.report_threads, beside ? &*beside : nullptr });
            report_failed = written.flag != text::SUCCESS;
            outcome.summary.report_name = written.written;
        } catch (const std::exception& failure) {
            show_unexpected(hooks, failure);
            report_failed = true;
        }
    }
    if (!outcome.written)
        return outcome;
    if (!output.quiet)
        show_figures(output, outcome.summary, run.inputs().folder, run.inputs().NOM_NOUVEAU, files);
    outcome.status = report_failed ? EXIT_ERROR_SHOWN : EXIT_WRITTEN;
    return outcome;
}

int run_counted(const RunRequest& request, const RunOutput& output, RunTotals& totals)
{
    const auto outcome = run_one(request, output, files::file_layer());
    totals.add_run(outcome.summary, outcome.written);
    return outcome.status;
}

}
