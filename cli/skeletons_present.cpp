/*
 * Filters the command table by what a folder holds: each skeleton name is resolved to the spelling
 * to look for, then asked of the file layer.
 */
#include "cli/skeletons_present.h"

#include "files/file_layer.h"
#include "update/legacy_spelling.h"

namespace cli {

std::vector<const update::CommandRow*> rows_with_skeleton_in(const files::Folder& folder)
{
    std::vector<const update::CommandRow*> rows;
    // Taken by reference, so the pointers kept are to the table's own rows.
    for (const auto& row : update::COMMAND_TABLE) {
        const auto name = update::resolved_input_path(folder, text::Text(row.skeleton));
        // Anything but Absent counts, not just a regular file.
        if (files::file_layer().kind_of(folder, name) != files::FileKind::Absent)
            rows.push_back(&row);
    }
    return rows;
}

}
