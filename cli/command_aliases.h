#pragma once

#include "update/command_table.h"

#include <array>
#include <string>
#include <string_view>

namespace cli {

// Short names for the rows of the command table. This is also the one list
// of the names the command line takes for a command: an unknown command's
// error lists them, and a near miss is matched against them. A name that is
// not a row of the table has no control.
struct CommandAlias {
    std::string_view alias;
    std::string_view control;
};

// The command that runs, in a folder, every command whose skeleton is there.
inline constexpr std::string_view ALL_COMMANDS = "all";

inline constexpr std::array<CommandAlias, 5> COMMAND_ALIASES { {
    { "vantor-en", "Vantor_updating" },
    { "quorila-en", "Quorila_updating" },
    { "vantor-fr", "MIS_A_JOUR_VANTOR" },
    { "quorila-fr", "Mise_a_jour_Quorila" },
    { ALL_COMMANDS, {} },
} };

// The row named by a control name or an alias, or nullptr.
const update::CommandRow* find_command(std::string_view name);

std::string_view alias_of(std::string_view control);

// Every alias with its control name, in the table's order:
// "vantor-en or Vantor_updating, quorila-en or Quorila_updating, ...".
std::string command_names_list();

// The alias or control name nearest to name within two edits, letter case
// and '-' against '_' not counted; the first in the table's order among
// equally near ones; empty when there is none.
std::string_view near_command_name(std::string_view name);

}
