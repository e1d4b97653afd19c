/*
 * Builds a run's inputs from a command row, moving the given folder in.
 */
#include "update/run_names.h"

namespace update {

RunInputs inputs_of_command(const CommandRow& row, bool for_report, files::Folder folder)
{
    return { text::Text(row.skeleton), text::Text(row.old_translation), text::Text(row.new_translation), for_report,
        std::move(folder) };
}

}
