#pragma once

#include "update/command_table.h"

#include <array>
#include <string_view>

namespace cli {

// Short names for the rows of the command table.
struct CommandAlias {
    std::string_view alias;
    std::string_view control;
};

inline constexpr std::array<CommandAlias, 4> COMMAND_ALIASES { {
    { "vantor-en", "Vantor_updating" },
    { "quorila-en", "Quorila_updating" },
    { "vantor-fr", "MIS_A_JOUR_VANTOR" },
    { "quorila-fr", "Mise_a_jour_Quorila" },
} };

// The row named by a control name or an alias, or nullptr.
const update::CommandRow* find_command(std::string_view name);

std::string_view alias_of(std::string_view control);

}
