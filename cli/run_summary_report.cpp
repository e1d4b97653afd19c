#include "cli/run_summary_report.h"

namespace cli {

namespace {

std::string counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

}

std::string run_summary_report(const update::RunSummary& summary)
{
    const int left = summary.pairs_written - summary.translations_carried;
    std::string report = std::to_string(summary.pairs_written) + " pairs written, "
        + std::to_string(summary.translations_carried) + " translations carried over, "
        + std::to_string(left) + " to translate\n";

    if (summary.unused_old_wordings > 0)
        report += "warning: " + counted(summary.unused_old_wordings, "wording", "wordings")
            + " of the old file matched no wording of the skeleton; "
              "their translations are not in the new file\n";
    if (summary.conflicting_duplicates > 0)
        report += "warning: " + counted(summary.conflicting_duplicates, "wording occurs", "wordings occur")
            + " more than once in the old file with different translations; "
              "the new file has the one the lookup found\n";
    if (summary.unpaired_last_wording)
        report += "warning: the skeleton has an odd number of lines; its last wording has no "
                  "translation line and is not in the new file\n";
    if (summary.bare_line_feed)
        report += "warning: the skeleton holds a line feed without a carriage return before it; "
                  "such a file is read as fewer, longer lines\n";
    return report;
}

}
