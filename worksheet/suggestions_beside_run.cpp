#include "worksheet/suggestions_beside_run.h"

#include "text/blanks.h"
#include "update/index_built_hook.h"
#include "update/wording_index.h"

#include <system_error>
#include <utility>
#include <vector>

namespace worksheet {

namespace {

std::future<OldFileForReport>* work_of_held = nullptr;

}

OldFileForReport old_file_for_report(bool with_index)
{
    OldFileForReport result { groups_of_old_file(), nullptr };
    const auto& lines = result.groups.candidates;
    if (!with_index || lines.empty())
        return result;
    std::vector<std::string_view> candidates(lines.size());
    for (std::size_t k = 0; k < candidates.size(); ++k)
        candidates[k] = text::without_blanks(update::LIGNES_TRADUCTION[lines[k]]);
    result.similar = std::make_unique<suggestions::SimilarWordings>(std::move(candidates));
    return result;
}

SuggestionsBesideRun::SuggestionsBesideRun()
{
    update::set_index_built_hook([this] {
        // Sorted here, before the work starts: from then on the run and
        // the work only read the old file's tables.
        update::complete_index();
        try {
            m_work = std::async(std::launch::async, [] { return old_file_for_report(true); });
            work_of_held = &m_work;
        } catch (const std::system_error&) {
            // No thread to be had: the report works it out itself.
        }
    });
}

SuggestionsBesideRun::~SuggestionsBesideRun()
{
    update::set_index_built_hook({});
    if (m_work.valid())
        m_work.wait();
    work_of_held = nullptr;
}

std::future<OldFileForReport>* SuggestionsBesideRun::started()
{
    return work_of_held && work_of_held->valid() ? work_of_held : nullptr;
}

}
