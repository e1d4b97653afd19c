#include "suggestions/common_subsequence.h"
#include "suggestions/folded_text.h"
#include "suggestions/percent.h"
#include "suggestions/similar_wordings.h"

#include <algorithm>

namespace suggestions {

// Wordings longer than COMPARED_LENGTH are compared on their beginnings, and
// the result can never exceed what their lengths allow: a long paragraph
// does not come out alike a short one that begins the same way.
int percent_of_different(std::size_t common, std::size_t folded_a, std::size_t folded_b)
{
    if (folded_a + folded_b == 0)
        return 99; // they differ only by shortcut marks
    const std::size_t compared = std::min(folded_a, COMPARED_LENGTH) + std::min(folded_b, COMPARED_LENGTH);
    const std::size_t by_common = 200 * common / compared;
    const std::size_t by_lengths = 200 * std::min(folded_a, folded_b) / (folded_a + folded_b);
    return static_cast<int>(std::min<std::size_t>({ by_common, by_lengths, 99 }));
}

int similarity_percent(std::string_view a, std::string_view b)
{
    a = trimmed(a);
    b = trimmed(b);
    if (a == b)
        return 100;
    std::string folded_a, folded_b;
    fold_into(a, folded_a);
    fold_into(b, folded_b);
    const SubsequencePattern pattern(folded_a);
    return percent_of_different(pattern.common_length(folded_b), folded_a.size(), folded_b.size());
}

}
