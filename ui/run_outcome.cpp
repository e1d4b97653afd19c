#include "ui/run_outcome.h"

namespace ui {

std::string kept_earlier_as(const update::RunSummary&)
{
    // The run does not keep an earlier new file yet.
    return {};
}

}
