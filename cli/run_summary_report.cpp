#include "cli/run_summary_report.h"

#include "update/run_warnings.h"

namespace cli {

std::string run_summary_report(const update::RunSummary& summary)
{
    const int left = summary.pairs_written - summary.translations_carried;
    std::string report = std::to_string(summary.pairs_written) + " pairs written, "
        + std::to_string(summary.translations_carried) + " translations carried over, "
        + std::to_string(left) + " to translate\n";
    for (const auto& line : update::warning_lines(summary))
        report += "warning: " + line + "\n";
    return report;
}

}
