#pragma once

#include "update/update_run.h"

#include <string>

namespace ui {

// The two lines of the window's status area, in UTF-8.
struct StatusLines {
    std::string first;
    std::string second;

    bool operator==(const StatusLines&) const = default;
};

// folder with "~" for home when it is home or lies under it; as it is
// otherwise. Both are absolute.
std::string folder_for_display(const std::string& folder, const std::string& home);

// "Folder / Dossier : <folder>", then an empty line: when the window opens.
StatusLines status_at_start(const std::string& shown_folder);

// The figures, then the report, the warning count and the earlier file
// kept, each when there is one: after a run that wrote the new file.
StatusLines status_after_written_run(const update::RunSummary& summary);

// After a run that stopped on an error, which a box has already shown.
StatusLines status_after_stopped_run(const std::string& shown_folder);

}
