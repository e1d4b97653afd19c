#pragma once

#include "text/text.h"
#include "update/command_table.h"

namespace update {

// What a run is started with: the three files, and whether a report will
// read its result. Relative names resolve against the current directory.
struct RunInputs {
    text::Text NOM_SQUELETTE;
    text::Text NOM_TRADUCTION;
    text::Text NOM_NOUVEAU;
    // The run then leaves its index sorted and lists the old wordings left
    // unused and those translated differently, which the report shows.
    bool for_report = false;
};

// The three names of a row of the command table.
RunInputs inputs_of_command(const CommandRow& row, bool for_report = false);

}
