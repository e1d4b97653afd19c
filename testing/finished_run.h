#pragma once

#include "update/update_run.h"

#include <memory>
#include <utility>

namespace testing_support {

// A run on inputs, run with hooks: its result, for the report and the
// checks of a test. Header-only, since only the tests that link the update
// library use it.
inline std::unique_ptr<const update::Run> finished_run(update::RunInputs inputs, const update::RunHooks& hooks = {})
{
    auto run = std::make_unique<update::Run>(std::move(inputs));
    run->MISE_A_JOUR(hooks);
    return run;
}

// The inputs of a run on three names, made for a report.
inline update::RunInputs inputs_for_report(text::Text skeleton, text::Text old_translation, text::Text new_translation)
{
    return { std::move(skeleton), std::move(old_translation), std::move(new_translation), true };
}

}
