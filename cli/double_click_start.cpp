/*
 * Tells a double-click start by requiring all four facts together.
 */
#include "cli/double_click_start.h"

namespace cli {

bool started_by_double_click(const StartFacts& facts)
{
    return !facts.has_arguments && facts.alone_in_its_console && facts.input_is_console && facts.output_is_console;
}

}
