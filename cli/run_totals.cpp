/*
 * Sums up runs for the closing line of a call: add_run counts a single run, add merges totals
 * gathered elsewhere, and total_line puts the result into words.
 */
#include "cli/run_totals.h"

namespace cli {

// A run that wrote nothing raises runs alone. folders and failed are not touched here, so the
// caller has to count them.
void RunTotals::add_run(const update::RunSummary& summary, bool written)
{
    ++runs;
    if (!written)
        return;
    ++new_files_written;
    translations_carried += summary.translations_carried;
    to_translate += summary.to_translate();
}

void RunTotals::add(const RunTotals& other)
{
    folders += other.folders;
    runs += other.runs;
    new_files_written += other.new_files_written;
    translations_carried += other.translations_carried;
    to_translate += other.to_translate;
    failed += other.failed;
}

std::string total_line(const RunTotals& totals)
{
    return std::to_string(totals.folders) + (totals.folders == 1 ? " folder, " : " folders, ")
        + std::to_string(totals.runs) + " runs, "
        + std::to_string(totals.new_files_written) + " new files written, "
        + std::to_string(totals.translations_carried) + " translations carried over, "
        + std::to_string(totals.to_translate) + " to translate, " + std::to_string(totals.failed) + " failed\n";
}

}
