#pragma once

#include "cli/double_click_start.h"

namespace cli {

// The facts of this process's start, asked of its console.
StartFacts windows_start_facts(bool has_arguments);

}
