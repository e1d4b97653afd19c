#pragma once

#include "files/folder.h"
#include "text/text.h"
#include "update/command_table.h"

namespace update {

// What a run is started with: the three files, whether a report will read
// its result, and the folder the names resolve against. The run never
// changes the current folder.
struct RunInputs {
    text::Text NOM_SQUELETTE;
    text::Text NOM_TRADUCTION;
    text::Text NOM_NOUVEAU;
    // The run then leaves its index sorted and lists the old wordings left
    // unused and those translated differently, which the report shows.
    bool for_report = false;
    // By default the current folder.
    files::Folder folder = {};
};

// The three names of a row of the command table, in the folder.
RunInputs inputs_of_command(const CommandRow& row, bool for_report = false, files::Folder folder = {});

}
