#pragma once

#include "text/input_text.h"
#include "text/line_table.h"
#include "text/text.h"
#include "update/wording_runs.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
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

// The wording index of one old file: its text, its lines, its entries
// sorted by wording and the bucket starts by first byte. Built once; from
// then on every lookup reads it only, so that threads may share it.
class WordingIndex {
public:
    WordingIndex() = default;
    // Moving the index never moves the bytes its tables view.
    WordingIndex(WordingIndex&&) = default;
    WordingIndex& operator=(WordingIndex&&) = default;

    // Builds the tables from the whole text of an old translation file.
    // When no wording is found NB_LIBELLES() stays 0 and the text is given
    // back, so that the caller can say what it holds; otherwise the empty
    // text. Throws RangeFailure when the text has more than MAX_LIGNES
    // lines. The sort may be left for later: when no wording repeats,
    // every key equals at most one wording, which the search finds
    // whatever the order of the index; until complete_index() only
    // old_lines_for and the line and text readers below are then valid.
    enum class Sorting { Now, WhenWordingsRepeat };
    text::InputText build(text::InputText old_text, Sorting sorting);

    // Sorts what the build left for later; nothing when all is sorted.
    void complete_index();

    // False between a build that left the sort for later and complete_index().
    bool index_sorted() const { return !m_waiting_sort; }

    // Entries numbered from 1 to NB_LIBELLES(); slot 0 is never used, and
    // no slot lies beyond the last entry.
    const std::vector<LIBELLE_NUMERO_LIGNE>& INDEX_LIBELLES() const { return m_entries; }
    std::int32_t NB_LIBELLES() const { return m_count; }
    // Slot c: the first entry whose wording starts with a byte >= c, for c
    // from the smallest to the largest first byte; NB_LIBELLES() elsewhere.
    const std::array<std::int32_t, 257>& DEBUT_PAR_CARACTERE() const { return m_bucket_starts; }
    // Every line of the old file, raw, viewing TEXTE_TRADUCTION().
    const text::LineTable& LIGNES_TRADUCTION() const { return m_lines; }
    // The old file's text, which the tables view; empty before a build.
    std::string_view TEXTE_TRADUCTION() const { return m_text ? m_text->view() : std::string_view(); }
    // The rank of each entry's wording among the distinct wordings of the
    // index (see wording_ranks), slot 0 unused: equal ranks, equal
    // wordings. Lookups compare ranks where the search as written compares
    // wordings.
    const std::vector<std::uint32_t>& index_ranks() const { return m_ranks; }

    std::int32_t line_of(std::int32_t entry) const { return m_entries[static_cast<std::size_t>(entry)].NUMERO_LIGNE; }
    std::uint32_t rank_of(std::int32_t entry) const { return m_ranks[static_cast<std::size_t>(entry)]; }
    std::string_view wording_of(std::int32_t entry) const { return m_entries[static_cast<std::size_t>(entry)].LIBELLE; }

    // The raw old translation line of a skeleton wording, or the empty
    // text. Only valid once sorted, after a build that found a wording.
    text::Text RECHERCHE_TRADUCTION(std::string_view wording) const;

    // The lookup itself, once sorted: the number of the entry found for
    // wording, 0 if none. The key's rank stands in for the key, which gives
    // the same probes and the same entry as comparing wordings.
    std::int32_t entry_for(std::string_view wording) const;

    // entries[k] = entry_for(wordings[k]) for many wordings, faster than
    // one at a time.
    void entries_for(std::span<const std::string_view> wordings, std::span<std::int32_t> entries) const;

    // lines[k]: the line of the old wording that the lookup of wordings[k]
    // finds, 0 for none; the same as entries_for then each entry's
    // NUMERO_LIGNE, without waiting for a sort that was left for later.
    void old_lines_for(std::span<const std::string_view> wordings, std::span<std::int32_t> lines) const;

    // Whether a wording (a wording line not blank) has a translation line
    // of at least one byte.
    bool some_wording_translated() const;

    // The raw line after a wording's line of the old file.
    std::string_view translation_at(std::int32_t wording_line) const { return m_lines[wording_line + 1]; }

    // The raw line after the wording of an entry found by entry_for.
    std::string_view translation_of(std::int32_t entry) const { return translation_at(line_of(entry)); }

private:
    void fill_bucket_starts(const std::vector<unsigned char>& first_byte_of_line);
    std::int32_t entry_in_run(std::string_view key, const std::optional<EntryRun>& run) const;

    // What the sort of the index needs, from a build that found a wording
    // until the sort is done: the wordings and their lines in the order of
    // the text, which is the order every pass over them reads fastest, and
    // the first byte of each wording by line.
    struct WordingsToSort {
        std::vector<std::string_view> wordings;
        std::vector<std::int32_t> wording_lines;
        std::vector<unsigned char> first_byte_of_line;
    };

    // On the heap, so that the bytes the tables view never move.
    std::unique_ptr<const text::InputText> m_text;
    text::LineTable m_lines;
    int m_line_count = 0;
    // Sized to the entries: an index of a small file never clears room for
    // MAX_LIBELLES.
    std::vector<LIBELLE_NUMERO_LIGNE> m_entries;
    std::int32_t m_count = 0;
    std::array<std::int32_t, 257> m_bucket_starts {};
    std::vector<std::uint32_t> m_ranks;
    // The distinct wordings of the index with their runs of entries.
    WordingRuns m_runs;
    std::optional<WordingsToSort> m_waiting_sort;
};

// The key as the lookup compares it: trimmed, runs of apostrophes shrunk.
// shrunk holds the bytes when they had to change.
std::string_view lookup_key(std::string_view wording, text::Text& shrunk);

// The search inside the bucket of the key's first byte, probing as written.
// equals(entry) and greater(entry) compare an entry's wording with the key;
// an entry number outside 1 to NB_LIBELLES never equals it.
template <typename Equals, typename Greater>
std::int32_t probe(const WordingIndex& index, unsigned first_byte_of_key, Equals equals, Greater greater)
{
    const auto count = index.NB_LIBELLES();
    auto equals_key = [&](std::int32_t entry) { return entry >= 1 && entry <= count && equals(entry); };
    const auto& starts = index.DEBUT_PAR_CARACTERE();
    std::int32_t lo = starts[first_byte_of_key];
    std::int32_t hi = starts[first_byte_of_key + 1];
    if (hi < lo)
        return 0;
    std::int32_t step = hi - lo;
    while (true) {
        if (step == 0)
            return equals_key(lo) ? lo : 0;
        const auto middle = lo + step;
        if (equals_key(middle))
            return middle;
        // lo <= middle <= hi <= NB_LIBELLES here, so the entry exists.
        if (greater(middle))
            hi = middle - 1;
        else
            lo = middle + 1;
        step = hi - lo == 1 ? 1 : (hi - lo) / 2;
    }
}

}
