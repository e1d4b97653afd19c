#include "cli/command_line.h"

#include "cli/folder_runs.h"
#include "cli/one_run.h"
#include "cli/options.h"
#include "cli/run_totals.h"
#include "cli/usage_error.h"
#include "text/utf8_path.h"

#include <filesystem>
#include <ostream>

#if !defined(QV_VERSION) || !defined(QV_VERSION_LABEL)
#error "QV_VERSION and QV_VERSION_LABEL must be defined by the build"
#endif

namespace cli {

namespace {

// The folder reached from here by folder, as a line names it: joined by /
// on every system, so that the lines read the same on Linux and Windows.
std::string folder_within(const std::string& here, const std::string& folder)
{
    const auto path = text::path_from_utf8(folder);
    if (here == "." || path.has_root_name() || path.has_root_directory())
        return folder;
    if (here.ends_with('/') || here.ends_with('\\'))
        return here + folder;
    return here + "/" + folder;
}

int usage_failure(const std::string& message, std::ostream& err)
{
    err << usage_error_text(message);
    return EXIT_USAGE;
}

}

int run_command_line(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err)
{
    const auto parsed = parse_options(arguments);
    if (const auto* error = std::get_if<UsageError>(&parsed))
        return usage_failure(error->message, err);
    const auto& options = std::get<Options>(parsed);

    switch (options.action) {
    case Options::Action::Help:
        out << help_text();
        return EXIT_WRITTEN;
    case Options::Action::Version:
        out << PROGRAM_NAME << " " << QV_VERSION << " (" << QV_VERSION_LABEL << ")\n";
        return EXIT_WRITTEN;
    case Options::Action::Update:
        break;
    }

    // How the lines of a run without a folder list name its folder, and
    // the folder itself, each -C taken from the one before.
    std::string here = ".";
    files::Folder start;
    for (const auto& folder : options.folders) {
        // Not a usage error: the command line is right, the folder is not.
        if (const auto failure = enter_folder(start, folder, start); !failure.empty()) {
            err << PROGRAM_NAME << ": " << failure << "\n";
            return EXIT_ERROR_SHOWN;
        }
        here = folder_within(here, folder);
    }

    if (options.command)
        return run_command_in_folders(options, start, here, out, err);

    RunTotals totals;
    RunRequest request;
    request.inputs.folder = start;
    request.inputs.NOM_SQUELETTE = *options.skeleton;
    request.inputs.NOM_TRADUCTION = *options.old_translation;
    request.inputs.NOM_NOUVEAU = *options.output;
    request.report = options.report;
    return run_counted(request, { out, err, "", options.quiet }, totals);
}

}
