#include "cli/command_line.h"

#include "cli/command_aliases.h"
#include "cli/options.h"
#include "cli/run_summary_report.h"
#include "cli/usage_error.h"
#include "text/error_box.h"
#include "text/file_layer.h"
#include "text/range_failure.h"
#include "update/legacy_spelling.h"
#include "update/progress_indicator.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <cerrno>
#include <cstring>
#include <ostream>
#include <unistd.h>

#if !defined(QV_VERSION) || !defined(QV_VERSION_LABEL)
#error "QV_VERSION and QV_VERSION_LABEL must be defined by the build"
#endif

namespace cli {

namespace {

int usage_failure(const std::string& message, std::ostream& err)
{
    err << usage_error_text(message);
    return EXIT_USAGE;
}

// Restores the core's hooks when the run is over, whatever happens.
class InstalledHooks {
public:
    InstalledHooks(std::ostream& err, int& shown)
    {
        text::set_error_box([&err, &shown](const std::string& message) {
            err << message << "\n";
            err.flush();
            ++shown;
        });
        update::set_progress_indicator({});
    }
    ~InstalledHooks() { text::set_error_box({}); }
    InstalledHooks(const InstalledHooks&) = delete;
    InstalledHooks& operator=(const InstalledHooks&) = delete;
};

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

    for (const auto& folder : options.folders)
        if (::chdir(folder.c_str()) != 0)
            return usage_failure("cannot change to folder " + folder + ": " + std::strerror(errno), err);

    if (options.command) {
        update::choose_command(*find_command(*options.command));
    } else {
        update::NOM_SQUELETTE = *options.skeleton;
        update::NOM_TRADUCTION = *options.old_translation;
        update::NOM_NOUVEAU = *options.output;
    }
    // Writing the new file over an input would lose it before the
    // translator has seen the result.
    for (const auto* input : { &update::NOM_SQUELETTE, &update::NOM_TRADUCTION })
        if (text::file_layer().same_file(update::NOM_NOUVEAU, update::resolved_input_path(*input)))
            return usage_failure("the output " + update::NOM_NOUVEAU + " is the same file as the input "
                    + *input,
                err);

    int shown = 0;
    InstalledHooks hooks(err, shown);
    try {
        update::MISE_A_JOUR();
    } catch (const text::RangeFailure& failure) {
        text::show_error(failure.what());
    } catch (const std::exception& failure) {
        text::show_error(std::string("Unexpected error / Erreur inattendue : ") + failure.what());
    }

    const auto& summary = update::last_run_summary;
    if (shown > 0 || !summary.written)
        return EXIT_ERROR_SHOWN;
    if (!options.quiet)
        out << run_summary_report(summary);
    return EXIT_WRITTEN;
}

}
