#include "cli/command_aliases.h"

#include <algorithm>

namespace cli {

namespace {

// Letter case and '-' against '_' are the slips a translator makes when
// typing a name read elsewhere (vantor_en, Vantor-EN).
char folded(char c)
{
    if (c == '-')
        return '_';
    if (c >= 'A' && c <= 'Z')
        return static_cast<char>(c - 'A' + 'a');
    return c;
}

bool same_but_for_slips(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return folded(x) == folded(y); });
}

}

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

std::string command_names_list()
{
    std::string list;
    for (const auto& alias : COMMAND_ALIASES) {
        if (!list.empty())
            list += ", ";
        list += alias.alias;
        if (!alias.control.empty()) {
            list += " or ";
            list += alias.control;
        }
    }
    return list;
}

std::string_view near_command_name(std::string_view name)
{
    for (const auto& alias : COMMAND_ALIASES)
        for (const auto known : { alias.alias, alias.control })
            if (!known.empty() && same_but_for_slips(name, known))
                return known;
    return {};
}

}
