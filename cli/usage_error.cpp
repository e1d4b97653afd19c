/*
 * Builds the two-line text of a usage error, passing the message through shown_in_a_line first.
 */
#include "cli/usage_error.h"

#include "cli/shown_names.h"

namespace cli {

std::string usage_error_text(std::string_view message)
{
    std::string text(PROGRAM_NAME);
    text += ": ";
    text += shown_in_a_line(message);
    text += "\n";
    text += TRY_HELP_LINE;
    text += "\n";
    return text;
}

}
