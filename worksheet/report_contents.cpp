#include "worksheet/report_contents.h"

#include "suggestions/similar_wordings.h"
#include "text/blanks.h"
#include "update/run_warnings.h"
#include "worksheet/windows_1252_name.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace worksheet {

namespace {

using Conflict = update::OldWordingsLeft::Conflict;
// The new file's lines of the wordings to translate whose first suggestion
// is an old wording, by that wording, trimmed.
using FirstSuggestions = std::unordered_map<std::string_view, std::vector<std::int32_t>>;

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
    const std::vector<Conflict>& conflicts, const std::vector<std::int32_t>& old_lines)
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
std::string_view wording_line(const update::Run& run, std::size_t pair)
{
    return run.LIGNES_SQUELETTE()[static_cast<int>(2 * pair + 1)];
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
    // The index shares its searches out on the threads it was made with.
    auto suggested = similar->most_similar_each(wordings, SUGGESTIONS_PER_WORDING);
    // A blank wording is like nothing.
    for (std::size_t k = 0; k < wordings.size(); ++k)
        if (wordings[k].empty())
            suggested[k] = {};
    return suggested;
}

// A wording line of the old file and its translation line under it.
void add_old_pair(ReportText& report, const update::Run& run, const Starts& starts, ReportText::Own start,
    std::int32_t line)
{
    const auto& old_lines = run.index().LIGNES_TRADUCTION();
    report.add_line(start, old_lines[line]);
    report.add_line(starts.under, old_lines[line + 1]);
}

// The files, the figures and the warnings.
void add_heading(ReportText& report, const update::Run& run)
{
    const auto& summary = run.summary();
    const auto old_name = windows_1252_name(run.inputs().NOM_TRADUCTION);
    const auto skeleton_name = windows_1252_name(run.inputs().NOM_SQUELETTE);
    report.add_line("Update of " + old_name + " with " + skeleton_name + " / Mise \xE0 jour de " + old_name
        + " avec " + skeleton_name);
    report.add_line(std::to_string(summary.pairs_written) + " pairs written, "
        + std::to_string(summary.translations_carried) + " translations carried over, "
        + std::to_string(summary.to_translate()) + " to translate");
    for (const auto& warning : update::warning_lines(summary))
        report.add_line("warning: " + windows_1252_name(warning));
}

// The skeleton pairs, from 0, that the run left without a translation.
std::vector<std::size_t> pairs_to_translate(const update::Run& run)
{
    const auto& old_lines = run.skeleton_old_lines();
    const auto& index = run.index();
    std::vector<std::size_t> to_translate;
    // The translations lie anywhere in the old file's table: each is asked
    // for from memory some pairs ahead.
    constexpr std::size_t AHEAD = 8;
    for (std::size_t pair = 0; pair < old_lines.size(); ++pair) {
        if (pair + AHEAD < old_lines.size() && old_lines[pair + AHEAD] != 0)
            index.LIGNES_TRADUCTION().prefetch(old_lines[pair + AHEAD] + 1);
        const auto line = old_lines[pair];
        if (line == 0 || index.translation_at(line).empty())
            to_translate.push_back(pair);
    }
    return to_translate;
}

// What the old file alone tells, made beside the run when a front end
// asked for that.
OldFileForReport old_file_of(const update::Run& run, const ReportWork& work, bool with_index)
{
    if (auto* beside = work.beside ? work.beside->started() : nullptr)
        return beside->get();
    return old_file_for_report(run.index(), with_index, work.threads);
}

// The suggestions of each wording to translate; the index of the
// candidates goes once they are found, before the report's lines are made.
std::vector<suggestions::MostSimilar> suggestions_of(
    const update::Run& run, const std::vector<std::size_t>& to_translate, OldFileForReport& old_file)
{
    std::vector<std::string_view> trimmed(to_translate.size());
    for (std::size_t k = 0; k < to_translate.size(); ++k)
        trimmed[k] = text::without_blanks(wording_line(run, to_translate[k]));
    auto suggested = suggestions_for(trimmed, old_file.similar.get());
    old_file.similar.reset();
    return suggested;
}

// The lines of the three sections, each heading after an empty line.
std::size_t section_lines(const update::OldWordingsLeft& left, const std::vector<suggestions::MostSimilar>& suggested)
{
    std::size_t lines = 6 + suggested.size() + 3 * left.unused.size();
    for (const auto& each : suggested)
        lines += each.best.empty() ? 1 : 2 * each.best.size() + each.cut_short;
    for (const auto& conflict : left.conflicts)
        lines += 2 * conflict.lines.size() + 1;
    return lines;
}

// Each wording to translate with its suggestions, old pair under old pair.
FirstSuggestions add_to_translate(ReportText& report, const Starts& starts, const update::Run& run,
    const std::vector<std::size_t>& to_translate, const std::vector<suggestions::MostSimilar>& suggested,
    const std::vector<std::int32_t>& candidates)
{
    const auto& old_lines = run.index().LIGNES_TRADUCTION();
    report.add_line("");
    report.add_line(std::string(TO_TRANSLATE) + std::to_string(to_translate.size()));
    FirstSuggestions first_suggestion_for;
    const auto no_suggestion = report.keep(std::string(UNDER) + std::string(NO_SUGGESTION));
    const auto cut_short = report.keep(CUT_SHORT);
    for (std::size_t k = 0; k < to_translate.size(); ++k) {
        const auto pair = to_translate[k];
        report.add_line(report.keep(line_number(new_file_line(pair))), wording_line(run, pair));
        const auto& best = suggested[k].best;
        for (const auto& suggestion : best)
            add_old_pair(report, run, starts,
                starts.percent[static_cast<std::size_t>(std::clamp(suggestion.percent, 0, 100))],
                candidates[suggestion.candidate]);
        // A search cut short says so, with or without suggestions; one
        // that found nothing says that instead.
        if (suggested[k].cut_short)
            report.add_line(cut_short);
        else if (best.empty())
            report.add_line(no_suggestion);
        if (!best.empty()) {
            const auto first = candidates[best.front().candidate];
            first_suggestion_for[text::without_blanks(old_lines[first])].push_back(new_file_line(pair));
        }
    }
    return first_suggestion_for;
}

// The old wordings no skeleton wording found, each with the wordings to
// translate that are offered it first: not lost work.
void add_no_longer(
    ReportText& report, const Starts& starts, const update::Run& run, const FirstSuggestions& first_suggestion_for)
{
    const auto& old_lines = run.index().LIGNES_TRADUCTION();
    const auto& unused = run.old_wordings_left().unused;
    report.add_line("");
    report.add_line(std::string(NO_LONGER) + std::to_string(run.summary().unused_old_wordings));
    for (const auto line : unused) {
        add_old_pair(report, run, starts, report.keep(old_line_number(line)), line);
        if (const auto found = first_suggestion_for.find(text::without_blanks(old_lines[line]));
            found != first_suggestion_for.end())
            report.add_line(std::string(UNDER) + "-> first suggestion for line " + listed(found->second));
    }
}

// The old wordings translated differently, with what the new file took.
void add_differently(ReportText& report, const Starts& starts, const update::Run& run)
{
    const auto& conflicts = run.old_wordings_left().conflicts;
    report.add_line("");
    report.add_line(std::string(DIFFERENTLY) + std::to_string(run.summary().conflicting_duplicates));
    const auto taking = new_lines_taking(conflicts, run.skeleton_old_lines());
    for (const auto& conflict : conflicts) {
        for (const auto line : conflict.lines)
            add_old_pair(report, run, starts, report.keep(old_line_number(line)), line);
        report.add_line(std::string(UNDER) + taken_line(conflict.looked_up, taking));
    }
}

}

ReportText report_of_run(const update::Run& run, const ReportWork& work)
{
    if (!run.inputs().for_report || !run.summary().written)
        throw std::logic_error("a report of a run that was not made for one or wrote nothing");
    ReportText report;
    const auto starts = keep_starts(report);
    add_heading(report, run);
    const auto to_translate = pairs_to_translate(run);
    auto old_file = old_file_of(run, work, !to_translate.empty());
    const auto suggested = suggestions_of(run, to_translate, old_file);
    report.reserve_more_lines(section_lines(run.old_wordings_left(), suggested));
    const auto first_suggestion_for
        = add_to_translate(report, starts, run, to_translate, suggested, old_file.candidates);
    add_no_longer(report, starts, run, first_suggestion_for);
    add_differently(report, starts, run);
    return report;
}

}
