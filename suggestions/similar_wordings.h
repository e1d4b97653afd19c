#pragma once

#include "suggestions/class_counts.h"
#include "suggestions/process_cores.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <memory>
#include <vector>

namespace suggestions {

// An old wording proposed for a wording left to translate.
struct Suggestion {
    std::size_t candidate; // index into the old wordings given to SimilarWordings
    int percent;           // similarity_percent of the two wordings
};

// How alike two wordings are, as a whole percent rounded down: 100 only when
// the two wordings are equal once blanks (space, CR, LF) are taken from their
// ends, otherwise at most 99. The measure is the share of characters the two
// have in common in the same order (twice their longest common subsequence
// over their two lengths), on the wordings with ASCII and Windows-1252
// letters in lower case and without accents, and the marks of keyboard
// shortcuts ('_', '&') left out: a capital, an accent or a moved shortcut
// costs nothing but the 100.
int similarity_percent(std::string_view a, std::string_view b);

// Suggestions below this percent are not shown. Measured on real catalogues
// (their next release's translations as the yardstick), below it a first
// suggestion is more often wrong than of use: from about 75 down, each
// percent less adds wrong guesses and hardly a useful one.
inline constexpr int SUGGESTION_THRESHOLD = 73;

// The suggestions for one wording.
struct MostSimilar {
    // At most as many as asked for, best first, equal percents in the old
    // file's order, each at least SUGGESTION_THRESHOLD similar.
    std::vector<Suggestion> best;
    // The search ran out of its work before it could tell that no other old
    // wording comes closer: best is what it found until then.
    bool cut_short = false;
    // The work it took, in the units of a budget (see similar_wordings.cpp).
    std::size_t work = 0;
};

// The old wordings, searched for the ones most similar to a wording as if
// every one had been compared with it: each is left out only by a bound of
// its similarity that is never below it (from the two lengths and the bytes
// of each class the two hold), after the old wordings that share the most
// of a sample of its character grams (see wording_keys.h) were compared
// first, to raise the bar that the others must reach.
class SimilarWordings {
public:
    // The old wordings, trimmed, in the old file's order. The views must
    // outlive this object, which keeps only them and its index. The index is
    // made, and most_similar_each shares its work out, on at most threads
    // threads: a batch of runs side by side gives each its share of the
    // cores.
    explicit SimilarWordings(std::vector<std::string_view> old_wordings, std::size_t threads = cores_of_process());

    MostSimilar most_similar(std::string_view wording, std::size_t at_most = 3) const;

    // The same with the work it may take: a search that would take more
    // stops and says so.
    MostSimilar most_similar(std::string_view wording, std::size_t at_most, std::size_t budget) const;

    // most_similar of each wording, in their order, each with the budget
    // that the wordings' sizes give (budget_of_each); the work is shared out
    // between the threads given to the constructor, the result is the same
    // as one by one.
    std::vector<MostSimilar> most_similar_each(const std::vector<std::string_view>& wordings,
                                               std::size_t at_most = 3) const;
    std::size_t budget_of_each(const std::vector<std::string_view>& wordings) const;

private:
    struct Scratch;
    class Building;
    class Search;
    MostSimilar most_similar(std::string_view wording, std::size_t at_most, std::size_t budget,
                             Scratch& scratch) const;
    void count_classes_and_forms();
    void order_by_length();

    std::vector<std::string_view> m_old;
    std::size_t m_threads;
    std::size_t m_old_bytes = 0;
    // For each old wording: the length of its folded form and how many
    // buckets of each kind of key it is listed under.
    struct Facts {
        std::uint32_t folded_length = 0;
        std::uint16_t trigrams = 0;
        std::uint16_t long_grams = 0;
    };
    std::vector<Facts> m_facts;
    // The old wordings by folded length, then by the hash of their folded
    // form, then in the old file's order, with
    // the counts of each class of bytes of their compared beginnings (in
    // the old file's order while the index is made).
    std::vector<std::uint32_t> m_sorted_index;
    std::vector<ClassCounts> m_sorted_counts;
    // The hash of each one's folded form (folded_form_hash), equal lengths
    // ordered by it: the old wordings of a wording's very folded form are
    // found at once. In the old file's order while the index is made.
    std::vector<std::uint32_t> m_sorted_forms;
    // Where each folded length up to LENGTHS_STARTED begins in that order,
    // and where the longer ones begin: no halving through the whole order.
    static constexpr std::size_t LENGTHS_STARTED = 2048;
    std::vector<std::uint32_t> m_length_starts;
    // The first place in the order by length of an old wording at least
    // this long.
    std::size_t first_of_length(std::size_t length) const;
    unsigned m_bucket_bits;
    // Compressed lists: the old wordings listed under bucket b are
    // m_postings[m_start[b]] up to m_postings[m_start[b + 1]], in order; a
    // list is cut after as many as a search reads (see similar_wordings.cpp).
    std::vector<std::uint32_t> m_start;
    // Every place is filled once: no zeros written first.
    std::unique_ptr<std::uint32_t[]> m_postings;
};

}
