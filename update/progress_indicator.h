#pragma once

#include <functional>

namespace update {

// The in-progress indicator, set by the front end: called with true when
// the merge starts (it must show at once, though the run keeps the thread)
// and with false when the run is over. An empty hook shows nothing.
using ProgressIndicator = std::function<void(bool in_progress)>;

void set_progress_indicator(ProgressIndicator indicator);

void show_in_progress(bool in_progress);

}
