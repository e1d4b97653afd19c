/*
 * Holds one hook for the whole process, empty until set, and passes it the state whenever one is
 * set.
 */
#include "update/progress_indicator.h"

#include <utility>

namespace update {

namespace {

ProgressIndicator& installed_indicator()
{
    static ProgressIndicator indicator;
    return indicator;
}

}

void set_progress_indicator(ProgressIndicator indicator)
{
    installed_indicator() = std::move(indicator);
}

void show_in_progress(bool in_progress)
{
    if (auto& indicator = installed_indicator())
        indicator(in_progress);
}

}
