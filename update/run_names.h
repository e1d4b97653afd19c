#pragma once

#include "text/text.h"
#include "update/command_table.h"

namespace update {

// The three files of the next run, set by the command just before it calls
// MISE_A_JOUR. Relative names resolve against the current directory.
extern text::Text NOM_SQUELETTE;
extern text::Text NOM_TRADUCTION;
extern text::Text NOM_NOUVEAU;

// Sets the three names to a row of the command table.
void choose_command(const CommandRow& row);

}
