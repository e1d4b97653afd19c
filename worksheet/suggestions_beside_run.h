#pragma once

#include "suggestions/similar_wordings.h"
#include "worksheet/old_wording_groups.h"

#include <future>
#include <memory>

namespace worksheet {

// What the report needs of the old file alone: its groups of wordings, and
// the index of the candidates for suggestions, the report's largest piece
// of work.
struct OldFileForReport {
    OldWordingGroups groups; // no unused lines: those depend on the skeleton
    std::unique_ptr<suggestions::SimilarWordings> similar; // null without candidates
};

// The index only when asked for: a report with nothing to translate makes
// none.
OldFileForReport old_file_for_report(bool with_index);

// Works out old_file_for_report(true) on other threads while a run goes on,
// from the moment the run has built the old file's index, so that the
// report after the run finds it made. Held by a front end across one run
// and the report that follows; at most one at a time. It waits for the
// work when it ends, so that no run replaces the tables under it.
class SuggestionsBesideRun {
public:
    SuggestionsBesideRun();
    ~SuggestionsBesideRun();
    SuggestionsBesideRun(const SuggestionsBesideRun&) = delete;
    SuggestionsBesideRun& operator=(const SuggestionsBesideRun&) = delete;

    // The work of the run under way, once it has started, for the report:
    // null when no object is held or the run has not built its index.
    static std::future<OldFileForReport>* started();

private:
    std::future<OldFileForReport> m_work;
};

}
