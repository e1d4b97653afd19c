/*
 * Builds the bilingual lines of the window's status area for three moments: opening, a run that
 * wrote its file, and a run that stopped. The status functions keep no state between calls and put
 * the folder in as given. Shortening a path under home to "~" is a separate step, done by
 * folder_for_display before the text is handed over.
 */
#include "window/status_texts.h"

#include "update/run_warnings.h"

namespace ui {

namespace {

std::string folder_line(const std::string& shown_folder)
{
    return "Folder / Dossier : " + shown_folder;
}

}

std::string folder_for_display(const std::string& folder, const std::string& home)
{
    // Without a home, or with home at the root, "~" would stand for
    // nothing or for everything.
    if (home.empty() || home == "/")
        return folder;
    auto base = home;
    // Without its final slash, a home of "/home/ann/" still equals the folder "/home/ann".
    if (base.ends_with('/'))
        base.pop_back();
    if (folder == base)
        return "~";
    // The added slash keeps "/home/ann2" from passing as a folder under "/home/ann". The copy
    // starts at that slash, so "/home/ann/x" gives "~/x".
    if (folder.starts_with(base + "/"))
        return std::string("~").append(folder, base.size());
    return folder;
}

StatusLines status_at_start(const std::string& shown_folder)
{
    return { folder_line(shown_folder), {}, {} };
}

StatusLines status_after_written_run(const update::RunSummary& summary, const std::string& new_file)
{
    const auto pairs = std::to_string(summary.pairs_written);
    const auto carried = std::to_string(summary.translations_carried);
    const auto left = std::to_string(summary.to_translate());
    StatusLines lines;
    lines.first = pairs + " pairs written, " + carried + " translations carried over, " + left + " to translate / "
        + pairs + " paires écrites, " + carried + " traductions reprises, " + left + " à traduire";

    lines.second = "New file / Nouveau fichier : " + new_file;
    if (!summary.report_name.empty())
        lines.second += " - Report / Rapport : " + summary.report_name;

    // Puts the separator only between parts, so a kept file without warnings does not start with "
    // - ".
    auto add = [&lines](const std::string& part) {
        if (!lines.third.empty())
            lines.third += " - ";
        lines.third += part;
    };
    if (const auto warnings = update::warning_lines(summary).size(); warnings > 0) {
        const auto count = std::to_string(warnings);
        add(warnings == 1 ? "1 warning / 1 avertissement" : count + " warnings / " + count + " avertissements");
    }
    if (!summary.kept_earlier_as.empty())
        add("earlier file kept as / ancien fichier gardé sous " + summary.kept_earlier_as);
    return lines;
}

StatusLines status_after_stopped_run(const std::string& first_message, const std::string& shown_folder)
{
    // The box is gone once closed: its first words stay in sight.
    return { "Stopped / Arrêtée : " + first_message, folder_line(shown_folder), {} };
}

}
