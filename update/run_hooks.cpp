/*
 * Shows a run's errors and progress through its hooks; an error puts them in use just for that
 * call.
 */
#include "update/run_hooks.h"

namespace update {

void RunHooks::show_error(const std::string& message) const
{
    const HooksInUse in_use(*this);
    text::show_error(message);
}

void RunHooks::show_in_progress(bool on) const
{
    if (in_progress)
        in_progress(on);
}

HooksInUse::HooksInUse(const RunHooks& hooks)
    : m_layer(hooks.files())
{
    if (hooks.error_box)
        m_box.emplace(hooks.error_box);
}

}
