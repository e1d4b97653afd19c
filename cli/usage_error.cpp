#include "cli/usage_error.h"

namespace cli {

std::string usage_error_text(std::string_view message)
{
    std::string text(PROGRAM_NAME);
    text += ": ";
    text += message;
    text += "\n";
    text += TRY_HELP_LINE;
    text += "\n";
    return text;
}

}
