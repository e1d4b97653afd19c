// Builds the wording index from an old text and looks keys up in it. The
// input is the old text, then for each key a NUL byte and the key; every
// wording line of the old text is also looked up, as it is and padded.
// The results are checked against a plain model of the old file's pairs.

#include "testing/pair_file_model.h"
#include "reference/index_as_written.h"
#include "reference/shell_sort_as_written.h"
#include "text/range_failure.h"
#include "update/wording_index.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace update;
using testing_support::model::shrunk_apostrophes;
using testing_support::model::trimmed;

// Aborting, unlike an assert, also works in a build with NDEBUG, and the fuzzer records the input
// that caused it.
void require(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// Both views point into the fuzzer's input, so a pair is valid only while that input is. The line
// number counts from 1.
struct Pair {
    std::string_view wording; // trimmed
    std::int32_t line;
    std::string_view translation;
};

// Needs at least one pair, each with a non-empty wording: the bucket check reads entry 1 and the
// first byte of each wording it visits.
void check_index(const WordingIndex& index, const std::vector<Pair>& pairs)
{
    require(index.NB_LIBELLES() == static_cast<std::int32_t>(pairs.size()), "one entry per non-blank wording");
    const auto count = index.NB_LIBELLES();

    // The entries in the order the literal Shell sort leaves them.
    std::vector<LIBELLE_NUMERO_LIGNE> literal;
    // The entries go in file order, since the final place of equal wordings depends on the order
    // the sort starts from.
    for (const auto& pair : pairs)
        literal.push_back({ pair.wording, pair.line });
    reference::shell_sort_as_written(literal);
    for (std::int32_t entry = 1; entry <= count; ++entry) {
        // Entries count from 1 in the index and from 0 in the literal copy. Number 0 is left to
        // mean "not found".
        const auto& stored = index.INDEX_LIBELLES()[static_cast<std::size_t>(entry)];
        const auto& expected = literal[static_cast<std::size_t>(entry - 1)];
        require(stored.LIBELLE == expected.LIBELLE && stored.NUMERO_LIGNE == expected.NUMERO_LIGNE,
            "the index holds the literal Shell sort's permutation");
        require(entry == 1 || index.INDEX_LIBELLES()[static_cast<std::size_t>(entry - 1)].LIBELLE <= stored.LIBELLE,
            "the index is sorted");
    }

    const auto first_byte = [&](std::int32_t entry) {
        return static_cast<unsigned char>(index.INDEX_LIBELLES()[static_cast<std::size_t>(entry)].LIBELLE.front());
    };
    // The loop above has shown the index sorted, and string_view compares bytes as unsigned, so
    // the first and last entries hold the smallest and largest first bytes.
    const unsigned smallest = first_byte(1);
    const unsigned largest = first_byte(count);
    // Inside the range of first bytes a slot gives the first entry whose byte is not below it;
    // outside, it gives the count. With wordings a, c, c, the slots of a, b and c give 1, 2 and 2,
    // and every other slot 3. Slot 256 is above any byte, so it gives the count.
    for (unsigned slot = 0; slot < 257; ++slot) {
        std::int32_t expected = count;
        if (slot >= smallest && slot <= largest) {
            expected = 1;
            // This stops at the last entry at the latest, as slot is not above largest.
            while (first_byte(expected) < slot)
                ++expected;
        }
        require(index.DEBUT_PAR_CARACTERE()[slot] == expected, "bucket starts");
    }
}

void check_lookup(const WordingIndex& index, std::string_view key, const std::vector<Pair>& pairs,
    const std::vector<std::string_view>& lines)
{
    // Only the key has its apostrophes shrunk. The pairs' wordings are merely trimmed, and a key
    // left empty counts as absent.
    const auto wanted = shrunk_apostrophes(trimmed(key));
    bool present = false;
    for (const auto& pair : pairs)
        present = present || (!wanted.empty() && pair.wording == wanted);

    const auto entry = index.entry_for(key);
    const auto translation = index.RECHERCHE_TRADUCTION(key);
    if (!present) {
        require(entry == 0, "a key equal to no wording is never found");
        require(translation.empty(), "no translation for an absent key");
        return;
    }
    require(entry >= 1 && entry <= index.NB_LIBELLES(), "a present key is always found");
    const auto& found = index.INDEX_LIBELLES()[static_cast<std::size_t>(entry)];
    require(found.LIBELLE == wanted, "the entry found equals the key");
    require(translation == lines[static_cast<std::size_t>(found.NUMERO_LIGNE)],
        "the translation is the line after the wording found");
    // A wording may occur several times with different translations. Any of its pairs will do
    // here; which entry comes first is settled by the permutation check.
    bool after_an_equal_wording = false;
    for (const auto& pair : pairs)
        after_an_equal_wording = after_an_equal_wording || (pair.wording == wanted && pair.translation == translation);
    require(after_an_equal_wording, "the translation follows a wording equal to the key");
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    // Without a NUL, find gives npos and min turns it into the size: the whole input is then the
    // old text and there are no keys.
    const auto old_end = std::min(input.find('\0'), input.size());
    const auto old_text = input.substr(0, old_end);
    std::vector<std::string_view> keys;
    // At each turn rest starts with the NUL before a key. After the text "ab", the bytes NUL, c,
    // NUL give the keys "c" and "", so empty keys are tried too.
    for (auto rest = input.substr(old_end); !rest.empty();) {
        rest.remove_prefix(1);
        const auto end = std::min(rest.find('\0'), rest.size());
        keys.push_back(rest.substr(0, end));
        rest.remove_prefix(end);
    }

    const auto lines = testing_support::model::lines(old_text);
    WordingIndex index;
    try {
        reference::CONSTRUCTION_INDEX(index, std::string(old_text));
    } catch (const text::RangeFailure&) {
        // Together with the check after the try, this requires the failure exactly when the text
        // has more than MAX_LIGNES lines.
        require(lines.size() > static_cast<std::size_t>(text::MAX_LIGNES), "range failure within the limit");
        return 0;
    }
    require(lines.size() <= static_cast<std::size_t>(text::MAX_LIGNES), "more lines than the limit taken");

    std::vector<Pair> pairs;
    // Wordings sit at even k and a last line without a partner is dropped: five lines give pairs
    // at k = 0 and 2, numbered 1 and 3.
    for (std::size_t k = 0; k + 1 < lines.size(); k += 2)
        if (const auto wording = trimmed(lines[k]); !wording.empty())
            pairs.push_back({ wording, static_cast<std::int32_t>(k + 1), lines[k + 1] });
    if (pairs.empty()) {
        require(index.NB_LIBELLES() == 0, "nothing indexed without a non-blank wording");
        return 0;
    }
    check_index(index, pairs);

    // Model lines are numbered from 0, the file's from 1: lines[n] is the
    // line after line n.
    std::vector<std::string> looked_up(keys.begin(), keys.end());
    // Unlike the pairs, this also takes blank lines and an unpaired last line, which must be
    // absent unless an equal wording was paired.
    for (std::size_t k = 0; k < lines.size(); k += 2) {
        const std::string raw(lines[k]);
        looked_up.push_back(raw);
        looked_up.push_back(" \r\n" + raw + "\n ");
        std::string doubled;
        // Each apostrophe is written twice, to exercise the shrinking of keys.
        for (const char byte : raw)
            doubled += byte == '\'' ? std::string("''") : std::string(1, byte);
        looked_up.push_back(doubled);
    }
    std::vector<std::int32_t> lines_found;
    for (const auto& key : looked_up) {
        check_lookup(index, key, pairs, lines);
        const auto entry = index.entry_for(key);
        // 0 stands for no line, as real line numbers start at 1.
        lines_found.push_back(entry == 0 ? 0 : index.INDEX_LIBELLES()[static_cast<std::size_t>(entry)].NUMERO_LIGNE);
    }

    // A run's build, which may leave the sort for later, finds the same
    // lines, and once sorted holds the same index.
    WordingIndex later;
    (void)later.build(text::InputText(std::string(old_text)), WordingIndex::Sorting::WhenWordingsRepeat);
    // The views point into looked_up, which must not change from here on.
    const std::vector<std::string_view> views(looked_up.begin(), looked_up.end());
    std::vector<std::int32_t> lines_found_later(views.size());
    // This has to come before complete_index, or the lookup would no longer run on an index whose
    // sort may still be pending.
    later.old_lines_for(views, lines_found_later);
    require(lines_found_later == lines_found, "the lines found before the sort are those found after it");
    later.complete_index();
    check_index(later, pairs);
    return 0;
}
