#include "update/run_names.h"

namespace update {

text::Text NOM_SQUELETTE;
text::Text NOM_TRADUCTION;
text::Text NOM_NOUVEAU;

void choose_command(const CommandRow& row)
{
    NOM_SQUELETTE = row.skeleton;
    NOM_TRADUCTION = row.old_translation;
    NOM_NOUVEAU = row.new_translation;
}

}
