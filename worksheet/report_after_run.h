#pragma once

#include "text/text.h"

namespace worksheet {

// Called by a front end after each run: when the run wrote the new file,
// writes its report under name and sets update::last_run_summary's
// report_name; after any other run writes nothing, so that an earlier
// report stays as it was. A report that cannot be written is shown,
// naming it, and gives FAILURE; the new file stays written.
text::FileResultFlag write_report_after_run(const text::Text& name);

}
