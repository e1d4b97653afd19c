#pragma once

#include "suggestions/similar_wordings.h"
#include "update/run_hooks.h"
#include "update/wording_index.h"

#include <cstddef>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

namespace worksheet {

// What the report needs of the old file alone: the candidates for
// suggestions (see suggestion_candidates), and their index, the report's
// largest piece of work.
struct OldFileForReport {
    std::vector<std::int32_t> candidates;
    std::unique_ptr<suggestions::SimilarWordings> similar; // null without candidates
};

// From a sorted index; the index of the candidates only when asked for: a
// report with nothing to translate makes none.
OldFileForReport old_file_for_report(const update::WordingIndex& index, bool with_index, std::size_t threads);

// Works out old_file_for_report(index, true) on another thread while a run
// goes on, from the moment the run has built the old file's index, so that
// the report after the run finds it made. Made by a front end after the
// run it serves, whose hooks get notice(), and held until the report is
// written: it waits for the work when it ends, before the run and its index
// go.
class SuggestionsBesideRun {
public:
    explicit SuggestionsBesideRun(std::size_t threads);
    ~SuggestionsBesideRun();
    SuggestionsBesideRun(const SuggestionsBesideRun&) = delete;
    SuggestionsBesideRun& operator=(const SuggestionsBesideRun&) = delete;

    // The notice for the run's hooks, which starts the work.
    update::IndexBuiltNotice notice();

    // The work once started, for the report: null when the run has not
    // built its index or no thread was to be had.
    std::future<OldFileForReport>* started();

private:
    std::size_t m_threads;
    std::future<OldFileForReport> m_work;
};

}
