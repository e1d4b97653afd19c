/*
 * Searches the constant command table row by row for exact, case-sensitive matches; a returned row
 * pointer stays valid for the whole program.
 */
#include "update/command_table.h"

namespace update {

const CommandRow* command_for_control(std::string_view control)
{
    for (const auto& row : COMMAND_TABLE)
        if (row.control == control)
            return &row;
    return nullptr;
}

bool is_command_table_input(std::string_view name)
{
    for (const auto& row : COMMAND_TABLE)
        if (row.skeleton == name || row.old_translation == name)
            return true;
    return false;
}

}
