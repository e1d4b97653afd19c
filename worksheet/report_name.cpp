/*
 * Derives a report's name from its command's file names.
 */
#include "worksheet/report_name.h"

namespace worksheet {

text::Text report_name_for(const update::CommandRow& row)
{
    // Any other prefix gives Report_.
    const bool french = row.new_translation.starts_with("Nouveau_");
    return (french ? "Rapport_" : "Report_") + text::Text(row.old_translation);
}

}
