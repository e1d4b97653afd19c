#pragma once

#include "text/input_text.h"
#include "text/line_table.h"
#include "text/text.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace update {

// One wording of the old file, trimmed, and the number of its line there.
struct LIBELLE_NUMERO_LIGNE {
    std::string_view LIBELLE;   // views TEXTE_TRADUCTION; never empty
    std::int32_t NUMERO_LIGNE = 0; // odd: wordings sit on lines 1, 3, 5, ...
};

inline constexpr int MAX_LIBELLES = 50000;

// The index of the last build that found a wording, sorted by wording.
// Entries are numbered from 1 to NB_LIBELLES; slot 0 is never used, and
// no slot lies beyond the last entry.
extern std::vector<LIBELLE_NUMERO_LIGNE> INDEX_LIBELLES;
extern std::int32_t NB_LIBELLES;
// Slot c: the first entry whose wording starts with a byte >= c, for c from
// the smallest to the largest first byte; NB_LIBELLES everywhere else.
extern std::array<std::int32_t, 257> DEBUT_PAR_CARACTERE;
// Every line of the old file, raw, viewing TEXTE_TRADUCTION.
extern text::LineTable LIGNES_TRADUCTION;
// The old file's text, which the two tables above view.
extern std::unique_ptr<const text::InputText> TEXTE_TRADUCTION;
// The rank of each entry's wording among the distinct wordings of the index
// (see wording_ranks), slot 0 unused: equal ranks, equal wordings. Lookups
// compare ranks where the search as written compares wordings.
extern std::vector<std::uint32_t> index_ranks;

// Builds the tables from the whole text of an old translation file. When no
// wording is found only NB_LIBELLES changes, to 0. Throws RangeFailure when
// the text has more than MAX_LIGNES lines, leaving the tables as they were.
void CONSTRUCTION_INDEX(text::Text old_text);

// The same build for a run, which may leave the sorted tables for later:
// when no wording repeats, every key equals at most one wording, which the
// search finds whatever the order of the index. Until complete_index(),
// INDEX_LIBELLES, index_ranks and DEBUT_PAR_CARACTERE are then not to be
// read; old_lines_for answers at once, and the other lookups sort first.
// When no wording is found, the text is given back, so that the caller can
// say what it holds; otherwise the empty text.
text::InputText build_index_sorting_later(text::InputText old_text);

// Sorts what the last build left for later; nothing when all is sorted.
void complete_index();

// False between a build that left the sort for later and complete_index().
bool index_sorted();

// The raw old translation line of a skeleton wording, or the empty text.
// Only valid after a build that left NB_LIBELLES > 0.
text::Text RECHERCHE_TRADUCTION(std::string_view wording);

// The lookup itself: the number of the entry found for wording, 0 if none.
// The key's rank stands in for the key, which gives the same probes and
// the same entry as comparing wordings.
std::int32_t entry_for(std::string_view wording);

// entries[k] = entry_for(wordings[k]) for many wordings, faster than one
// at a time.
void entries_for(std::span<const std::string_view> wordings, std::span<std::int32_t> entries);

// The same lookup comparing the key with the wordings at every probe, as
// the search is written: the reference that entry_for must equal.
std::int32_t entry_for_by_wordings(std::string_view wording);

// lines[k]: the line of the old wording that the lookup of wordings[k]
// finds, 0 for none; the same as entries_for then each entry's
// NUMERO_LIGNE, without waiting for a sort that was left for later.
void old_lines_for(std::span<const std::string_view> wordings, std::span<std::int32_t> lines);

// Whether a wording of the last build that found one (a wording line not
// blank) has a translation line of at least one byte.
bool some_wording_translated();

// The raw line after a wording's line of the old file.
std::string_view translation_at(std::int32_t wording_line);

// The raw line after the wording of an entry found by entry_for.
std::string_view translation_of(std::int32_t entry);

}
