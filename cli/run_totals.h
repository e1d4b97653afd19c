#pragma once

#include "update/update_run.h"

#include <string>

namespace cli {

// What the runs of one call did together, for its total line.
struct RunTotals {
    int folders = 0;
    int runs = 0;
    int new_files_written = 0;
    int translations_carried = 0;
    int to_translate = 0;
    // Runs that ended with an error, and folders that failed before any
    // run (not entered, or without a skeleton).
    int failed = 0;

    // Counts a run that was started; its figures count when it wrote the
    // new file.
    void add_run(const update::RunSummary& summary, bool written);
    // Counts the runs and folders of other as well.
    void add(const RunTotals& other);
};

// "<F> folders, <R> runs, <N> new files written, <K> translations carried
// over, <E> to translate, <X> failed", ended by a line feed.
std::string total_line(const RunTotals& totals);

}
