#include "worksheet/report_contents.h"

#include "suggestions/similar_wordings.h"
#include "text/blanks.h"
#include "update/run_names.h"
#include "update/run_warnings.h"
#include "update/update_run.h"
#include "update/wording_index.h"
#include "worksheet/old_wording_groups.h"
#include "worksheet/suggestions_beside_run.h"
#include "worksheet/windows_1252_name.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <string>
#include <unordered_map>

namespace worksheet {

namespace {

using update::LIGNES_SQUELETTE;
using update::LIGNES_TRADUCTION;

constexpr std::size_t SUGGESTIONS_PER_WORDING = 3;

// The headings, in Windows-1252 like the files: à E0, À C0, é E9.
constexpr std::string_view TO_TRANSLATE = "To translate / \xC0 traduire: ";
constexpr std::string_view NO_LONGER = "No longer in the skeleton / Plus dans le squelette: ";
constexpr std::string_view DIFFERENTLY
    = "Translated differently in the old file / Traduit diff\xE9remment dans l'ancien fichier: ";
// Under a line's text, where a translation line starts.
constexpr std::string_view UNDER = "         ";
// After the suggestions of a wording whose search stopped before it could
// tell that no closer old wording exists (é E9).
constexpr std::string_view CUT_SHORT = "         (search cut short: a closer old wording may exist / recherche "
                                       "\xE9" "court\xE9" "e : un libell\xE9 plus proche peut exister)";

// "To translate" names the new file's lines, the other two sections the
// old file's: their entries say so.
std::string line_number(std::int32_t line)
{
    return "Line " + std::to_string(line) + ": ";
}

std::string old_line_number(std::int32_t line)
{
    return "Old line " + std::to_string(line) + ": ";
}

// "a, b, c".
std::string listed(const std::vector<std::int32_t>& lines)
{
    std::string list;
    for (const auto line : lines) {
        if (!list.empty())
            list += ", ";
        list += std::to_string(line);
    }
    return list;
}

// Under a wording to translate that no old wording resembles, so that it
// does not read as an entry cut short. In Windows-1252: é E9.
constexpr std::string_view NO_SUGGESTION
    = "(no similar old wording / aucun libell\xE9 semblable dans l'ancien fichier)";

// The new file's line of a skeleton pair, from 0.
std::int32_t new_file_line(std::size_t pair)
{
    return static_cast<std::int32_t>(2 * pair + 1);
}

// For each old line that the lookup gives for a wording translated
// differently, the new file's lines of the wordings that took its
// translation, in order.
std::unordered_map<std::int32_t, std::vector<std::int32_t>> new_lines_taking(
    const std::vector<OldWordingGroups::Conflict>& conflicts, const std::vector<std::int32_t>& old_lines)
{
    std::unordered_map<std::int32_t, std::vector<std::int32_t>> taking;
    if (conflicts.empty())
        return taking;
    std::vector<bool> looked_up(static_cast<std::size_t>(text::MAX_LIGNES) + 1);
    for (const auto& conflict : conflicts)
        if (conflict.looked_up != 0)
            looked_up[static_cast<std::size_t>(conflict.looked_up)] = true;
    for (std::size_t pair = 0; pair < old_lines.size(); ++pair)
        if (const auto line = old_lines[pair]; line != 0 && looked_up[static_cast<std::size_t>(line)])
            taking[line].push_back(new_file_line(pair));
    return taking;
}

// What a group translated differently gave the new file.
std::string taken_line(std::int32_t looked_up, const std::unordered_map<std::int32_t, std::vector<std::int32_t>>& taking)
{
    if (looked_up == 0)
        return "-> none";
    const auto found = taking.find(looked_up);
    if (found == taking.end())
        return "-> Old line " + std::to_string(looked_up) + ", not in the new file";
    return "-> Old line " + std::to_string(looked_up) + ", in the new file at lines " + listed(found->second);
}

// The wording line of a skeleton pair, from 0, as the new file has it.
std::string_view wording_line(std::size_t pair)
{
    return LIGNES_SQUELETTE[static_cast<int>(2 * pair + 1)];
}

// The own bytes that begin the lines most often written, kept once.
struct Starts {
    ReportText::Own under;
    std::array<ReportText::Own, 101> percent; // "  NNN %  ", 0 to 100
};

Starts keep_starts(ReportText& report)
{
    Starts starts;
    starts.under = report.keep(UNDER);
    for (int percent = 0; percent <= 100; ++percent) {
        char bytes[16];
        std::snprintf(bytes, sizeof bytes, "  %3d %%  ", percent);
        starts.percent[static_cast<std::size_t>(percent)] = report.keep(bytes);
    }
    return starts;
}

// For each wording (trimmed), the old wordings most like it, by their
// places among the candidates, with similar the index of those (null when
// there are none).
std::vector<suggestions::MostSimilar> suggestions_for(
    const std::vector<std::string_view>& wordings, const suggestions::SimilarWordings* similar)
{
    if (!similar)
        return std::vector<suggestions::MostSimilar>(wordings.size());
    auto suggested = similar->most_similar_each(wordings, SUGGESTIONS_PER_WORDING);
    // A blank wording is like nothing.
    for (std::size_t k = 0; k < wordings.size(); ++k)
        if (wordings[k].empty())
            suggested[k] = {};
    return suggested;
}

// A wording line of the old file and its translation line under it.
void add_old_pair(ReportText& report, const Starts& starts, ReportText::Own start, std::int32_t line)
{
    report.add_line(start, LIGNES_TRADUCTION[line]);
    report.add_line(starts.under, LIGNES_TRADUCTION[line + 1]);
}

}

ReportText report_of_last_run()
{
    const auto& summary = update::last_run_summary;
    ReportText report;
    const auto starts = keep_starts(report);

    const auto old_name = windows_1252_name(update::NOM_TRADUCTION);
    const auto skeleton_name = windows_1252_name(update::NOM_SQUELETTE);
    report.add_line("Update of " + old_name + " with " + skeleton_name + " / Mise \xE0 jour de " + old_name
        + " avec " + skeleton_name);
    const int left = summary.to_translate();
    report.add_line(std::to_string(summary.pairs_written) + " pairs written, "
        + std::to_string(summary.translations_carried) + " translations carried over, " + std::to_string(left)
        + " to translate");
    for (const auto& warning : update::warning_lines(summary))
        report.add_line("warning: " + windows_1252_name(warning));

    // The run's lookups tell the wordings left without a translation and
    // the old wordings found.
    const auto pairs = static_cast<std::size_t>(summary.pairs_written);
    const auto& old_lines = update::skeleton_old_lines;
    assert(old_lines.size() == pairs);
    std::vector<bool> found_lines(static_cast<std::size_t>(text::MAX_LIGNES) + 1);
    std::vector<std::size_t> to_translate;
    // The translations lie anywhere in the old file's table: each is asked
    // for from memory some pairs ahead.
    constexpr std::size_t AHEAD = 8;
    for (std::size_t pair = 0; pair < pairs; ++pair) {
        if (pair + AHEAD < pairs && old_lines[pair + AHEAD] != 0)
            LIGNES_TRADUCTION.prefetch(old_lines[pair + AHEAD] + 1);
        const auto line = old_lines[pair];
        if (line != 0)
            found_lines[static_cast<std::size_t>(line)] = true;
        if (line == 0 || update::translation_at(line).empty())
            to_translate.push_back(pair);
    }
    assert(to_translate.size() == static_cast<std::size_t>(left));
    // What the old file alone tells, made beside the run when a front end
    // asked for that, and the index of the candidates gone once the
    // suggestions are found, before the report's lines are made.
    auto* beside = SuggestionsBesideRun::started();
    auto old_file = beside ? beside->get() : old_file_for_report(!to_translate.empty());
    auto& groups = old_file.groups;
    groups.unused = unused_old_lines(found_lines);

    std::vector<std::string_view> trimmed(to_translate.size());
    for (std::size_t k = 0; k < to_translate.size(); ++k)
        trimmed[k] = text::without_blanks(wording_line(to_translate[k]));
    const auto suggested = suggestions_for(trimmed, old_file.similar.get());
    old_file.similar.reset();

    // Three headings, each after an empty line, and their entries.
    std::size_t lines = 6 + to_translate.size() + 3 * groups.unused.size();
    for (const auto& each : suggested)
        lines += each.best.empty() ? 1 : 2 * each.best.size() + each.cut_short;
    for (const auto& conflict : groups.conflicts)
        lines += 2 * conflict.lines.size() + 1;
    report.reserve_more_lines(lines);

    report.add_line("");
    report.add_line(std::string(TO_TRANSLATE) + std::to_string(to_translate.size()));
    // The old wordings that some wording to translate has for its first
    // suggestion, by their trimmed wording (one group), with the new
    // file's lines of those wordings.
    std::unordered_map<std::string_view, std::vector<std::int32_t>> first_suggestion_for;
    const auto no_suggestion = report.keep(std::string(UNDER) + std::string(NO_SUGGESTION));
    const auto cut_short = report.keep(CUT_SHORT);
    for (std::size_t k = 0; k < to_translate.size(); ++k) {
        const auto pair = to_translate[k];
        report.add_line(report.keep(line_number(new_file_line(pair))), wording_line(pair));
        const auto& best = suggested[k].best;
        for (const auto& suggestion : best)
            add_old_pair(report, starts, starts.percent[static_cast<std::size_t>(std::clamp(suggestion.percent, 0, 100))],
                groups.candidates[suggestion.candidate]);
        // A search cut short says so, with or without suggestions; one
        // that found nothing says that instead.
        if (suggested[k].cut_short)
            report.add_line(cut_short);
        else if (best.empty())
            report.add_line(no_suggestion);
        if (!best.empty()) {
            const auto first = groups.candidates[best.front().candidate];
            first_suggestion_for[text::without_blanks(LIGNES_TRADUCTION[first])].push_back(new_file_line(pair));
        }
    }

    report.add_line("");
    report.add_line(std::string(NO_LONGER) + std::to_string(summary.unused_old_wordings));
    assert(groups.unused.size() == static_cast<std::size_t>(summary.unused_old_wordings));
    for (const auto line : groups.unused) {
        add_old_pair(report, starts, report.keep(old_line_number(line)), line);
        // Not lost work when a wording to translate is offered it first.
        if (const auto found = first_suggestion_for.find(text::without_blanks(LIGNES_TRADUCTION[line]));
            found != first_suggestion_for.end())
            report.add_line(std::string(UNDER) + "-> first suggestion for line " + listed(found->second));
    }

    report.add_line("");
    report.add_line(std::string(DIFFERENTLY) + std::to_string(summary.conflicting_duplicates));
    assert(groups.conflicts.size() == static_cast<std::size_t>(summary.conflicting_duplicates));
    const auto taking = new_lines_taking(groups.conflicts, old_lines);
    for (const auto& conflict : groups.conflicts) {
        for (const auto line : conflict.lines)
            add_old_pair(report, starts, report.keep(old_line_number(line)), line);
        report.add_line(std::string(UNDER) + taken_line(conflict.looked_up, taking));
    }
    return report;
}

}
