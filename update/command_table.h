#pragma once

#include <array>
#include <string_view>

namespace update {

// One command of the window: the control that starts it and the three file
// names it works on, all in the current directory.
struct CommandRow {
    std::string_view control;
    std::string_view skeleton;
    std::string_view old_translation;
    std::string_view new_translation;
};

// The English-named commands come first, as on the window.
inline constexpr std::array<CommandRow, 4> COMMAND_TABLE { {
    { "Vantor_updating",
        "Skeleton_Vantor_English_to_another_language.TXT",
        "Vantor_English_to_another_language.TXT",
        "New_Vantor_English_to_another_language.TXT" },
    { "Quorila_updating",
        "Skeleton_Quorila_English_to_another_language.TXT",
        "Quorila_English_to_another_language.TXT",
        "New_Quorila_English_to_another_language.TXT" },
    { "MIS_A_JOUR_VANTOR",
        "Squelette_Vantor_français_vers_autre_langue.TXT",
        "Vantor_français_vers_autre_langue.TXT",
        "Nouveau_Vantor_français_vers_autre_langue.TXT" },
    { "Mise_a_jour_Quorila",
        "Squelette_Quorila_français_vers_autre_langue.TXT",
        "Quorila_français_vers_autre_langue.TXT",
        "Nouveau_Quorila_français_vers_autre_langue.TXT" },
} };

// The row of a control, or nullptr.
const CommandRow* command_for_control(std::string_view control);

// Whether name is the skeleton or the old file of some row: only those
// names are also looked for under their Windows-1252 spelling.
bool is_command_table_input(std::string_view name);

}
