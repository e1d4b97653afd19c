#pragma once

#include "update/progress_indicator.h"

#include <string>
#include <vector>

namespace testing_support {

// Records the in-progress indicator's calls, "on" and "off", for the life
// of a scope. Header-only, since only the tests that link the update
// library use it.
class RecordedIndicator {
public:
    RecordedIndicator()
    {
        update::set_progress_indicator([this](bool on) { calls.push_back(on ? "on" : "off"); });
    }
    ~RecordedIndicator() { update::set_progress_indicator({}); }
    RecordedIndicator(const RecordedIndicator&) = delete;
    RecordedIndicator& operator=(const RecordedIndicator&) = delete;

    std::vector<std::string> calls;
};

}
