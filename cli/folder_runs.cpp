#include "cli/folder_runs.h"

#include "cli/command_aliases.h"
#include "cli/command_line.h"
#include "cli/descriptor_room.h"
#include "cli/folder_runs_in_order.h"
#include "cli/folder_runs_lines.h"
#include "cli/one_run.h"
#include "cli/run_totals.h"
#include "cli/shown_names.h"
#include "cli/skeletons_present.h"
#include "cli/usage_error.h"
#include "files/file_layer.h"
#include "files/interruption_cleanup.h"
#include "suggestions/process_cores.h"
#include "text/failure_reason.h"
#include "update/run_names.h"
#include "worksheet/report_name.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <ostream>
#include <vector>

namespace cli {

std::string enter_folder(const files::Folder& from, const std::string& name, files::Folder& opened)
{
    auto& layer = files::file_layer();
    auto folder = layer.open_folder(from, name);
    if (!folder) {
        // The system says "not found" of a file where a folder was
        // expected, which the translator sees right there.
        const auto kind = text::is_not_found(folder.error()) ? layer.kind_of(from, name) : files::FileKind::Absent;
        const bool a_file = kind == files::FileKind::Regular || kind == files::FileKind::Other;
        return "cannot change to folder " + shown_in_a_line(name)
            + (a_file ? " — it is not a folder / ce n'est pas un dossier" : text::failure_reason(folder.error()));
    }
    opened = std::move(*folder);
    return {};
}

namespace {

// The command, or under all each command whose skeleton is there, in the
// folder given as there. folder is how a line names it; each line of a run
// begins with folder_prefix. Each report may use report_threads.
int run_commands_here(const Options& options, const files::Folder& there, const std::string& folder,
    const std::string& folder_prefix, std::size_t report_threads, std::ostream& out, std::ostream& err,
    RunTotals& totals)
{
    const bool all = *options.command == ALL_COMMANDS;
    std::vector<const update::CommandRow*> rows;
    if (all)
        rows = rows_with_skeleton_in(there);
    else
        rows.push_back(find_command(*options.command));
    if (rows.empty()) {
        err << shown_in_a_line(folder) << ": no skeleton of the four commands here / aucun squelette des quatre commandes ici\n";
        err.flush();
        ++totals.failed;
        return EXIT_ERROR_SHOWN;
    }

    int worst = EXIT_WRITTEN;
    for (const auto* row : rows) {
        auto prefix = folder_prefix;
        if (all)
            prefix += std::string(alias_of(row->control)) + ": ";
        std::optional<std::string> report;
        if (!options.no_report)
            report = options.report ? *options.report : worksheet::report_name_for(*row);
        const int status = run_counted({ update::inputs_of_command(*row, false, there), report, report_threads },
            { out, err, prefix, options.quiet }, totals);
        if (status != EXIT_WRITTEN)
            ++totals.failed;
        worst = std::max(worst, status);
    }
    return worst;
}

// What the runs of one folder of the list did.
struct FolderDone {
    RunTotals totals;
    int status = EXIT_WRITTEN;
};

// The runs of one folder of the list, in its own folder and with its own
// streams: nothing it uses is another folder's, so that folders of the
// list go on in threads at once. (One folder named twice takes turns at
// its files through the lock that any two runs in one folder take.)
FolderDone update_folder(const Options& options, const std::string& folder, const files::Folder& start,
    std::size_t report_threads, std::ostream& out, std::ostream& err)
{
    FolderDone done;
    done.totals.folders = 1;
    files::Folder there;
    if (const auto failure = enter_folder(start, folder, there); !failure.empty()) {
        err << shown_in_a_line(folder) << ": " << failure << "\n";
        err.flush();
        ++done.totals.failed;
        done.status = EXIT_ERROR_SHOWN;
        return done;
    }
    done.status = run_commands_here(
        options, there, folder, shown_in_a_line(folder) + ": ", report_threads, out, err, done.totals);
    return done;
}

// The folders of the list, each taken from the start as the shell gave
// it, up to the jobs at a time. With one job each prints as it goes; with
// more, each keeps its lines until it and every folder before it are done,
// and they are then printed together, so that whatever the jobs the
// streams read as with one.
int run_in_each_folder(
    const Options& options, const files::Folder& start, std::ostream& out, std::ostream& err, RunTotals& totals)
{
    const auto& folders = options.command_folders;
    const auto threads = suggestions::cores_of_process();
    // Each run holds one slot of the interruption cleanup while it
    // replaces a file: one without would leave its temporary file behind.
    const auto jobs = std::min({ options.jobs.value_or(threads), folders.size(), jobs_the_descriptors_allow(),
        files::INTERRUPTION_SLOTS });
    // The runs at once share the threads out: each report takes its part.
    const auto report_threads = std::max<std::size_t>(1, threads / jobs);
    // Each worker works through the layer this thread was given.
    auto& layer = files::file_layer();

    struct Kept {
        std::unique_ptr<FolderLines> lines; // none: printed as they came
        FolderDone done;
    };
    int worst = EXIT_WRITTEN;
    in_order_on_workers<Kept>(
        folders.size(), jobs,
        [&](std::size_t k) {
            const files::ScopedFileLayer in_use(layer);
            Kept kept;
            if (jobs > 1)
                kept.lines = std::make_unique<FolderLines>();
            kept.done = update_folder(options, folders[k], start, report_threads, kept.lines ? kept.lines->out() : out,
                kept.lines ? kept.lines->err() : err);
            return kept;
        },
        [&](std::size_t, Kept& kept) {
            if (kept.lines)
                kept.lines->print(out, err);
            totals.add(kept.done.totals);
            worst = std::max(worst, kept.done.status);
            return true;
        });
    return worst;
}

}

int run_command_in_folders(
    const Options& options, const files::Folder& start, const std::string& here, std::ostream& out, std::ostream& err)
{
    // A second command where a folder was expected is a slip, unless a
    // folder of that name is there.
    for (const auto& folder : options.command_folders)
        if ((find_command(folder) || folder == ALL_COMMANDS)
            && files::file_layer().kind_of(start, folder) != files::FileKind::Folder) {
            err << usage_error_text("one command at a time, not " + *options.command + " and " + folder);
            return EXIT_USAGE;
        }

    RunTotals totals;
    int status = EXIT_WRITTEN;
    if (options.command_folders.empty()) {
        totals.folders = 1;
        status = run_commands_here(options, start, here, "", suggestions::cores_of_process(), out, err, totals);
    } else {
        status = run_in_each_folder(options, start, out, err, totals);
    }
    if (!options.quiet && (options.command_folders.size() > 1 || *options.command == ALL_COMMANDS)) {
        out << total_line(totals);
        out.flush();
    }
    return status;
}

}
