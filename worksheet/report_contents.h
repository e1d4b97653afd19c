#pragma once

#include "worksheet/report_text.h"

namespace worksheet {

// The report of the last run, from the run's names, tables and summary:
// the figures and warnings, then the wordings to translate with their
// suggestions, the old wordings no longer in the skeleton and those
// translated differently. Only valid after a run that wrote the new file.
ReportText report_of_last_run();

}
