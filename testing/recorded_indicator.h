#pragma once

#include "update/run_hooks.h"

#include <string>
#include <vector>

namespace testing_support {

// Records the in-progress indicator's calls, "on" and "off", given to a
// run's hooks, either by hooks() or as indicator(). Header-only, since only
// the tests that link the update library use it.
class RecordedIndicator {
public:
    RecordedIndicator() = default;
    RecordedIndicator(const RecordedIndicator&) = delete;
    RecordedIndicator& operator=(const RecordedIndicator&) = delete;

    update::ProgressIndicator indicator()
    {
        return [this](bool on) { calls.push_back(on ? "on" : "off"); };
    }

    // Hooks that record the indicator and leave the error box and the file
    // layer in use on the thread.
    update::RunHooks hooks() { return { {}, indicator(), {}, nullptr }; }

    std::vector<std::string> calls;
};

}
