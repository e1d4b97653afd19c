#include "suggestions/common_subsequence.h"
#include "suggestions/folded_text.h"
#include "suggestions/percent.h"
#include "suggestions/similar_wordings.h"
#include "text/blanks.h"

#include <algorithm>
#include <cstdint>
#include <limits>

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

// The percent grows with the bytes in common, so the most of them gives the
// most; equal wordings have equal folded forms, all in common.
int percent_at_most(std::size_t common_at_most, std::size_t folded_a, std::size_t folded_b)
{
    const std::size_t compared_a = std::min(folded_a, COMPARED_LENGTH), compared_b = std::min(folded_b, COMPARED_LENGTH);
    const std::size_t common = std::min({ common_at_most, compared_a, compared_b });
    if (folded_a == folded_b && common == compared_a)
        return 100;
    return percent_of_different(common, folded_a, folded_b);
}

// A whole percent 200 x / y rounded down reaches need when 200 x reaches
// need y.
bool may_reach(std::size_t common_at_most, std::size_t folded_a, std::size_t folded_b, int need)
{
    if (need <= 0)
        return true;
    const std::uint64_t compared_a = std::min(folded_a, COMPARED_LENGTH), compared_b = std::min(folded_b, COMPARED_LENGTH);
    const std::uint64_t common = std::min<std::uint64_t>({ common_at_most, compared_a, compared_b });
    if (folded_a == folded_b && common == compared_a)
        return need <= 100;
    if (need > 99)
        return false;
    if (folded_a + folded_b == 0)
        return true;
    const auto wanted = static_cast<std::uint64_t>(need);
    return 200 * common >= wanted * (compared_a + compared_b)
        && 200 * std::min<std::uint64_t>(folded_a, folded_b) >= wanted * (folded_a + folded_b);
}

// The lengths alone allow more and more up to folded_a, less and less
// beyond it: the window is found by halving on each side.
LengthWindow lengths_that_may_reach(std::size_t folded_a, int need)
{
    const auto reaches = [&](std::size_t folded_b) { return may_reach(COMPARED_LENGTH, folded_a, folded_b, need); };
    if (!reaches(folded_a))
        return { 1, 0 };
    std::size_t below = 0, above = folded_a; // the least is in (below, above], or 0
    if (reaches(0)) {
        above = 0;
    } else {
        while (above - below > 1) {
            const std::size_t middle = below + (above - below) / 2;
            (reaches(middle) ? above : below) = middle;
        }
    }
    const std::size_t least = above;
    constexpr std::size_t LONGEST = std::numeric_limits<std::uint32_t>::max();
    std::size_t low = folded_a, high = LONGEST; // the most is in [low, high)
    if (reaches(LONGEST))
        return { least, LONGEST };
    while (high - low > 1) {
        const std::size_t middle = low + (high - low) / 2;
        (reaches(middle) ? low : high) = middle;
    }
    return { least, low };
}

int similarity_percent(std::string_view a, std::string_view b)
{
    a = text::without_blanks(a);
    b = text::without_blanks(b);
    if (a == b)
        return 100;
    std::string folded_a, folded_b;
    fold_into(a, folded_a);
    fold_into(b, folded_b);
    const SubsequencePattern pattern(folded_a);
    return percent_of_different(pattern.common_length(folded_b), folded_a.size(), folded_b.size());
}

}
