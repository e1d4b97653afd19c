#pragma once

#include "text/text.h"
#include "update/command_table.h"

namespace worksheet {

// The report of a command, beside its new file: "Report_" + the old file's
// name for the English-named commands, "Rapport_" + it for the French-named.
text::Text report_name_for(const update::CommandRow& row);

}
