#include "cli/command_aliases.h"

namespace cli {

const update::CommandRow* find_command(std::string_view name)
{
    for (const auto& alias : COMMAND_ALIASES)
        if (alias.alias == name)
            return update::command_for_control(alias.control);
    return update::command_for_control(name);
}

std::string_view alias_of(std::string_view control)
{
    for (const auto& alias : COMMAND_ALIASES)
        if (alias.control == control)
            return alias.alias;
    return {};
}

}
