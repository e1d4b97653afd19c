#pragma once

#include "update/update_run.h"

#include <string>

namespace ui {

// The name the run kept the earlier new file under, or empty. One place
// for the window to read it from the run's summary.
std::string kept_earlier_as(const update::RunSummary& summary);

}
