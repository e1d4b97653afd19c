#include "cli/command_aliases.h"

#include <algorithm>
#include <vector>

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

// The edits (a byte put in, left out or changed) that turn one folded name
// into the other.
std::size_t edits_between(std::string_view a, std::string_view b)
{
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        auto diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const auto above = row[j];
            const auto changed = diagonal + (folded(a[i - 1]) == folded(b[j - 1]) ? 0 : 1);
            row[j] = std::min({ changed, above + 1, row[j - 1] + 1 });
            diagonal = above;
        }
    }
    return row[b.size()];
}

// More edits than this, and the name was not a slip.
constexpr std::size_t MOST_EDITS = 2;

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
    std::string_view nearest;
    auto fewest = MOST_EDITS + 1;
    // The first of equally near names, in the table's order.
    for (const auto& alias : COMMAND_ALIASES)
        for (const auto known : { alias.alias, alias.control })
            if (!known.empty())
                if (const auto edits = edits_between(name, known); edits < fewest) {
                    nearest = known;
                    fewest = edits;
                }
    return nearest;
}

}
