/*
 * Turns the summary of a run into the text shown for it, taking the wording of the warnings from
 * update::warning_lines; an empty report_name means that no report was written and none is named.
 */
#include "cli/run_summary_report.h"

#include "update/run_warnings.h"

namespace cli {

std::string run_summary_report(const update::RunSummary& summary, const std::string& new_file)
{
    std::string report = std::to_string(summary.pairs_written) + " pairs written, "
        + std::to_string(summary.translations_carried) + " translations carried over, "
        + std::to_string(summary.to_translate()) + " to translate\n";
    report += "wrote " + new_file;
    if (!summary.report_name.empty())
        report += " and " + summary.report_name;
    report += "\n";
    for (const auto& line : update::warning_lines(summary))
        report += "warning: " + line + "\n";
    return report;
}

}
