/*
 * Prepares the old file's part of the report, either directly or on another thread that the run's
 * notice starts. The future is the only link between the two: the notice fills it, the report asks
 * for it, and the destructor waits on it.
 */
#include "worksheet/suggestions_beside_run.h"

#include "text/blanks.h"
#include "worksheet/suggestion_candidates.h"

#include <system_error>
#include <utility>

namespace worksheet {

OldFileForReport old_file_for_report(const update::WordingIndex& index, bool with_index, std::size_t threads)
{
    OldFileForReport result { suggestion_candidates(index), nullptr };
    const auto& lines = result.candidates;
    if (!with_index || lines.empty())
        return result;
    std::vector<std::string_view> candidates(lines.size());
    for (std::size_t k = 0; k < candidates.size(); ++k)
        candidates[k] = text::without_blanks(index.LIGNES_TRADUCTION()[lines[k]]);
    result.similar = std::make_unique<suggestions::SimilarWordings>(std::move(candidates), threads);
    return result;
}

SuggestionsBesideRun::SuggestionsBesideRun(std::size_t threads)
    : m_threads(threads)
{
}

SuggestionsBesideRun::~SuggestionsBesideRun()
{
    // A future that was never started, or whose result was already taken with get(), is not valid,
    // and waiting on it would be undefined.
    if (m_work.valid())
        m_work.wait();
}

update::IndexBuiltNotice SuggestionsBesideRun::notice()
{
    return [this](const update::WordingIndex& index) {
        try {
            // The index is captured by reference, so it must stay alive and unchanged until the
            // work ends.
            m_work = std::async(std::launch::async, [&index, threads = m_threads] {
                return old_file_for_report(index, true, threads);
            });
        } catch (const std::system_error&) {
            // No thread to be had: the report works it out itself.
        }
    };
}

std::future<OldFileForReport>* SuggestionsBesideRun::started()
{
    return m_work.valid() ? &m_work : nullptr;
}

}
