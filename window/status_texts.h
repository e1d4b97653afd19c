#pragma once

#include "update/update_run.h"

#include <string>

namespace ui {

// The three lines of the window's status area, in UTF-8.
struct StatusLines {
    std::string first;
    std::string second;
    std::string third;

    bool operator==(const StatusLines&) const = default;
};

// folder with "~" for home when it is home or lies under it; as it is
// otherwise. Both are absolute.
std::string folder_for_display(const std::string& folder, const std::string& home);

// "Folder / Dossier : <folder>", then empty lines: when the window opens.
StatusLines status_at_start(const std::string& shown_folder);

// After a run that wrote new_file: the figures; the new file and the
// report, when one was written; the warning count and the earlier file
// kept, when there are any.
StatusLines status_after_written_run(const update::RunSummary& summary, const std::string& new_file);

// After a run that stopped on an error, which a box has already shown:
// "Stopped / Arrêtée : " and that first message, then the folder line.
StatusLines status_after_stopped_run(const std::string& first_message, const std::string& shown_folder);

}
