#pragma once

#include "text/error_box.h"

#include <string>
#include <vector>

namespace testing_support {

// An error box that records each message instead of showing it: the box in
// use on this thread for the life of the scope (for the routines a test
// calls directly, and the runs it starts without a box of their own), then
// the one before again; box() gives it for a run's hooks.
class CapturedErrors {
public:
    CapturedErrors();
    CapturedErrors(const CapturedErrors&) = delete;
    CapturedErrors& operator=(const CapturedErrors&) = delete;

    const std::vector<std::string>& messages() const { return m_messages; }
    text::ErrorBox box();

private:
    std::vector<std::string> m_messages;
    text::ScopedErrorBox m_in_use;
};

}
