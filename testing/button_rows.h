#pragma once

// For the window's tests on every face: its four buttons with the files of
// each, and the inputs a click's run is given.

#include "testing/temporary_folder.h"

#include <string>
#include <vector>

namespace testing_support {

struct ButtonRow {
    const char* control;
    std::string skeleton;
    std::string old_translation;
    std::string new_translation;
    std::string report;
};

// Written out rather than taken from the command table, so that a button
// wired to the wrong row is caught.
inline const ButtonRow BUTTON_ROWS[] = {
    { "Vantor_updating", "Skeleton_Vantor_English_to_another_language.TXT", "Vantor_English_to_another_language.TXT",
        "New_Vantor_English_to_another_language.TXT", "Report_Vantor_English_to_another_language.TXT" },
    { "Quorila_updating", "Skeleton_Quorila_English_to_another_language.TXT",
        "Quorila_English_to_another_language.TXT", "New_Quorila_English_to_another_language.TXT",
        "Report_Quorila_English_to_another_language.TXT" },
    { "MIS_A_JOUR_VANTOR", "Squelette_Vantor_fran\xC3\xA7" "ais_vers_autre_langue.TXT",
        "Vantor_fran\xC3\xA7" "ais_vers_autre_langue.TXT", "Nouveau_Vantor_fran\xC3\xA7" "ais_vers_autre_langue.TXT",
        "Rapport_Vantor_fran\xC3\xA7" "ais_vers_autre_langue.TXT" },
    { "Mise_a_jour_Quorila", "Squelette_Quorila_fran\xC3\xA7" "ais_vers_autre_langue.TXT",
        "Quorila_fran\xC3\xA7" "ais_vers_autre_langue.TXT", "Nouveau_Quorila_fran\xC3\xA7" "ais_vers_autre_langue.TXT",
        "Rapport_Quorila_fran\xC3\xA7" "ais_vers_autre_langue.TXT" },
};

// A skeleton of two wordings, A and B, and an old file of each row that
// translates A in a way of its own: the row's run writes two pairs, one of
// them carried over, as FIGURES says.
inline const std::string SKELETON = "A\r\n\r\nB\r\n\r\n";
inline const std::string FIGURES = "2 pairs written, 1 translations carried over, 1 to translate / "
                                   "2 paires \xC3\xA9" "crites, 1 traductions reprises, 1 \xC3\xA0 traduire";

inline std::string translation_for(const ButtonRow& row)
{
    return std::string("Un ") + row.control;
}

inline std::string old_file_for(const ButtonRow& row)
{
    return "A\r\n" + translation_for(row) + "\r\n";
}

inline std::string new_file_for(const ButtonRow& row)
{
    return "A\r\n" + translation_for(row) + "\r\nB\r\n\r\n";
}

// What the status line says first of a run that stopped, its first box's
// text after.
inline const std::string STOPPED = "Stopped / Arr\xC3\xAAt\xC3\xA9" "e : ";

// A skeleton of one line more than a file may hold.
inline std::string too_many_lines()
{
    std::string text;
    for (int line = 0; line < 100001; ++line)
        text += "x\r\n";
    return text;
}

// Each row's skeleton and old file, in the folder.
inline void write_every_row_input(const TemporaryFolder& folder)
{
    for (const auto& row : BUTTON_ROWS) {
        folder.write(row.skeleton, SKELETON);
        folder.write(row.old_translation, old_file_for(row));
    }
}

// The rows' new files and reports that the folder holds, row by row.
inline std::vector<std::string> written_files(const TemporaryFolder& folder)
{
    std::vector<std::string> present;
    for (const auto& row : BUTTON_ROWS)
        for (const auto& name : { row.new_translation, row.report })
            if (folder.exists(name))
                present.push_back(name);
    return present;
}

}
