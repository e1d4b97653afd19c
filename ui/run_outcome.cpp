/*
 * Takes the kept name out of a run's summary as a copy.
 */
#include "ui/run_outcome.h"

namespace ui {

std::string kept_earlier_as(const update::RunSummary& summary)
{
    return summary.kept_earlier_as;
}

}
