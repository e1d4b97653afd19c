/*
 * Checks an index that finds the translation of a wording in an old text whose lines go in pairs,
 * the wording first and its translation on the line after. Each test turns lines into one text,
 * builds the index from it, then reads the sorted tables or looks keys up. Lines and entries are
 * numbered from 1, and 0 stands for nothing found. The first tests fix exact tables and edge cases
 * by hand; the last ones compare random inputs with a reference search or a second build. An index
 * object is often built several times, so each build must replace what the one before it left.
 */
#include "update/wording_index.h"

#include "reference/index_as_written.h"
#include "text/blanks.h"
#include "text/range_failure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace update;

// An old file from its lines, each ended by CR LF.
std::string old_file(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    return text;
}

TEST(WordingIndex, NothingToIndexLeavesTheCountAtZero)
{
    // The index is shared by all the cases, so that each build with nothing to index runs over
    // tables that an earlier one filled.
    WordingIndex index;
    // The last text would give two pairs if a lone LF ended a line; a count of 0 shows that CR LF
    // is needed. The fourth has two translations, but their wordings are blank.
    for (const std::string& old_text : { std::string(), std::string("A"), std::string("A\n"),
             old_file({ "", "Un", "   ", "Deux" }), std::string("A\nUn\nB\nDeux\n") }) {
        // One known pair before each case makes the count go from 1 to 0 and gives the leftover
        // tables values to check.
        reference::CONSTRUCTION_INDEX(index, old_file({ "Z", "z" }));
        ASSERT_EQ(index.NB_LIBELLES(), 1);
        reference::CONSTRUCTION_INDEX(index, old_text);
        EXPECT_EQ(index.NB_LIBELLES(), 0) << testing::PrintToString(old_text);
        // The other tables stay as the last real build left them.
        EXPECT_EQ(index.INDEX_LIBELLES()[1].LIBELLE, "Z");
        EXPECT_EQ(index.LIGNES_TRADUCTION()[2], "z");
    }
}

TEST(WordingIndex, SortsAndFillsTheBucketStarts)
{
    WordingIndex index;
    reference::CONSTRUCTION_INDEX(index, old_file({ "b", "B1", "a", "A1", "c", "C1" }));
    ASSERT_EQ(index.NB_LIBELLES(), 3);
    EXPECT_EQ(index.INDEX_LIBELLES()[1].LIBELLE, "a");
    EXPECT_EQ(index.INDEX_LIBELLES()[1].NUMERO_LIGNE, 3);
    EXPECT_EQ(index.INDEX_LIBELLES()[2].LIBELLE, "b");
    EXPECT_EQ(index.INDEX_LIBELLES()[2].NUMERO_LIGNE, 1);
    EXPECT_EQ(index.INDEX_LIBELLES()[3].LIBELLE, "c");
    EXPECT_EQ(index.INDEX_LIBELLES()[3].NUMERO_LIGNE, 5);
    for (int slot = 0; slot < 257; ++slot) {
        // A slot is a first byte, and its value the first entry that begins with it. Bytes that
        // begin no wording hold 3, the number of entries, which is also the true start for 'c'.
        const int expected = slot == 'a' ? 1 : slot == 'b' ? 2 : 3;
        EXPECT_EQ(index.DEBUT_PAR_CARACTERE()[slot], expected) << "slot " << slot;
    }
}

TEST(WordingIndex, StoresWordingsTrimmedAndSkipsBlankOnes)
{
    WordingIndex index;
    reference::CONSTRUCTION_INDEX(index, old_file({ "  Hello \n", "  Bonjour  ", " ", "rien", "\tTab", "x" }));
    ASSERT_EQ(index.NB_LIBELLES(), 2);
    EXPECT_EQ(index.INDEX_LIBELLES()[1].LIBELLE, "\tTab");
    EXPECT_EQ(index.INDEX_LIBELLES()[2].LIBELLE, "Hello");
    EXPECT_EQ(index.INDEX_LIBELLES()[2].NUMERO_LIGNE, 1);
}

TEST(WordingIndex, MoreThanTheCapacityOfLinesIsARangeFailure)
{
    WordingIndex index;
    reference::CONSTRUCTION_INDEX(index, old_file({ "kept", "gardé" }));
    std::string huge;
    // The text after the last CR LF counts as a line, even empty, so MAX_LIGNES line ends make one
    // line too many.
    for (int line = 0; line < text::MAX_LIGNES; ++line)
        huge += "w\r\n";
    EXPECT_THROW(reference::CONSTRUCTION_INDEX(index, huge), text::RangeFailure);
    // The build that throws must leave the earlier index usable.
    EXPECT_EQ(index.RECHERCHE_TRADUCTION("kept"), "gardé");
}

// Wordings that agree on a long beginning are sorted chunk after chunk of
// their shared bytes: two of a megabyte that differ only in their last
// byte must not take a stack frame per chunk.
TEST(WordingIndex, TwoLongWordingsSharingAlmostAllTheirBytes)
{
    WordingIndex index;
    // With the last byte each wording has 1000000 bytes: 66666 equal chunks of 15 cover 999990 of
    // them, and the next chunk holds nine more shared bytes and the one that differs.
    const std::string shared(999999, 'x');
    const auto later = shared + "b";
    const auto earlier = shared + "a";
    // The wording that sorts last comes first in the text, so keeping the text's order would fail.
    reference::CONSTRUCTION_INDEX(index, old_file({ later, "second", earlier, "first" }));
    ASSERT_EQ(index.NB_LIBELLES(), 2);
    EXPECT_EQ(index.INDEX_LIBELLES()[1].NUMERO_LIGNE, 3);
    EXPECT_EQ(index.INDEX_LIBELLES()[2].NUMERO_LIGNE, 1);
    EXPECT_EQ(index.RECHERCHE_TRADUCTION(earlier), "first");
    EXPECT_EQ(index.RECHERCHE_TRADUCTION(later), "second");
    // The shared beginning is a prefix of both wordings but equal to neither, so it finds nothing.
    EXPECT_EQ(index.RECHERCHE_TRADUCTION(shared), "");
}

// One lookup case: old_lines alternates wordings and translations, and an empty translation is
// expected both for a key not found and for a wording whose translation is empty.
struct Lookup {
    const char* name;
    std::vector<std::string> old_lines;
    std::string key;
    std::string translation;
};

// GoogleTest finds this overload through the namespace of Lookup and prints the case's name
// instead of the raw bytes of the struct.
void PrintTo(const Lookup& lookup, std::ostream* out)
{
    *out << lookup.name;
}

class TranslationLookup : public testing::TestWithParam<Lookup> { };

TEST_P(TranslationLookup, FindsTheRawLineAfterTheWording)
{
    WordingIndex index;
    reference::CONSTRUCTION_INDEX(index, old_file(GetParam().old_lines));
    // Many cases expect an empty result, which must come from a search among entries and not from
    // an index that has none.
    ASSERT_GT(index.NB_LIBELLES(), 0);
    EXPECT_EQ(index.RECHERCHE_TRADUCTION(GetParam().key), GetParam().translation);
}

// The gaps between b, d and f leave room for keys whose first byte falls below or above every
// wording, and "dd" shares its first byte with an entry without being equal to it.
const std::vector<std::string> letters { "b", "Bee", "d", "Dee", "f", "Eff" };

// Keys are trimmed and their apostrophe runs shrunk, while indexed wordings are only trimmed:
// "it''s" as a key becomes "it's", so it finds that wording but not an indexed "it''s". Among
// three equal wordings the one found is the last in the text, "Trois", so a change of sort or
// search order can break that case. The names become test names, so they must be unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, TranslationLookup,
    testing::Values(
        Lookup { "trimmed_key", { "Hello", "  Bonjour \t" }, "  Hello \r\n", "  Bonjour \t" },
        Lookup { "apostrophe_runs_shrink_in_the_key", { "it's", "c'est" }, "it''s", "c'est" },
        Lookup { "apostrophe_runs_stay_in_the_index", { "it''s", "c'est" }, "it''s", "" },
        Lookup { "case_matters", { "Open", "Ouvrir", "open", "ouvrir" }, "open", "ouvrir" },
        Lookup { "case_matters_upper", { "Open", "Ouvrir", "open", "ouvrir" }, "Open", "Ouvrir" },
        Lookup { "no_wording_with_that_first_byte", letters, "Zebra", "" },
        Lookup { "first_byte_below_every_wording", letters, "a", "" },
        Lookup { "first_byte_above_every_wording", letters, "z", "" },
        Lookup { "absent_inside_a_bucket", letters, "dd", "" },
        Lookup { "first_bucket", letters, "b", "Bee" },
        Lookup { "middle_bucket", letters, "d", "Dee" },
        Lookup { "last_bucket", letters, "f", "Eff" },
        Lookup { "blank_key", letters, "  \r\n", "" },
        Lookup { "empty_translation", { "A", "" }, "A", "" },
        Lookup { "three_duplicates_first_probe_wins", { "A", "Un", "A", "Deux", "A", "Trois" }, "A", "Trois" },
        Lookup { "prefix", { "ab", "AB", "a", "A" }, "a", "A" },
        Lookup { "high_bytes", { "\xE9t\xE9", "summer", "\xFF", "last" }, "\xFF", "last" },
        Lookup { "unpaired_last_line_is_ignored", { "A", "Un", "B" }, "B", "" }),
    [](const auto& info) { return std::string(info.param.name); });

// A letter and a number, appended rather than added: GCC 12 warns falsely
// of overlapping copies when a one-letter literal is put before a
// temporary string in a loop.
std::string numbered(const char* letter, int number)
{
    return std::string(letter).append(std::to_string(number));
}

TEST(TranslationLookupFull, EveryWordingOfAFullIndexIsFoundAndNothingPastTheEnd)
{
    WordingIndex index;
    std::vector<std::string> lines;
    for (int k = 0; k < MAX_LIBELLES; ++k) {
        // Starting at 100000 keeps the same number of digits in every wording, so they are all
        // distinct and their byte order is that of the numbers.
        lines.push_back(numbered("w", 100000 + k));
        lines.push_back(numbered("t", k));
    }
    auto text = old_file(lines);
    // Dropping the last CR LF keeps the empty text after it from counting as one more line.
    text.resize(text.size() - 2); // 100000 lines, no 100001st
    reference::CONSTRUCTION_INDEX(index, text);
    ASSERT_EQ(index.NB_LIBELLES(), MAX_LIBELLES);
    for (int k = 0; k < MAX_LIBELLES; ++k)
        ASSERT_EQ(index.RECHERCHE_TRADUCTION(numbered("w", 100000 + k)), numbered("t", k));
    // Both absent keys share the first byte of all the wordings and sort after the last one, so
    // the search is driven to the end of the full table.
    EXPECT_EQ(index.RECHERCHE_TRADUCTION("w999999"), "");
    EXPECT_EQ(index.RECHERCHE_TRADUCTION("wz"), "");
}

// Any key equal to some indexed wording is found, and what comes back is
// the line after a wording equal to it.
TEST(TranslationLookupFull, FindsEveryPresentKeyAmongManyDuplicates)
{
    WordingIndex index;
    // The fixed seed makes a failing round come back on the next run.
    std::mt19937 random(7);
    for (int round = 0; round < 60; ++round) {
        std::vector<std::string> lines;
        const int pairs = std::uniform_int_distribution<int>(1, 300)(random);
        for (int k = 0; k < pairs; ++k) {
            // Five letters and ten digits give 50 possible wordings, so a round of more than 50
            // pairs must repeat some.
            std::string wording(1, static_cast<char>('a' + std::uniform_int_distribution<int>(0, 4)(random)));
            wording += std::to_string(std::uniform_int_distribution<int>(0, 9)(random));
            lines.push_back(wording);
            // The translation begins with its own wording, which lets the check accept any of the
            // duplicates but no other wording's line.
            lines.push_back(wording + "=" + std::to_string(k));
        }
        reference::CONSTRUCTION_INDEX(index, old_file(lines));
        // No wording begins with 'f', so its ten keys are absent in every round.
        for (char first = 'a'; first <= 'f'; ++first)
            for (int digit = 0; digit <= 9; ++digit) {
                const std::string key = first + std::to_string(digit);
                // Searching all the lines, translations included, is enough: a translation
                // contains "=", which no key does.
                const bool present = std::find(lines.begin(), lines.end(), key) != lines.end();
                const auto translation = index.RECHERCHE_TRADUCTION(key);
                if (present) {
                    ASSERT_TRUE(translation.starts_with(key + "=")) << key;
                } else {
                    ASSERT_EQ(translation, "") << key;
                }
            }
    }
}

// Up to longest bytes of a small alphabet, with blanks and apostrophes:
// wordings that often repeat, once trimmed and shrunk, or nearly.
std::string text_of_small_alphabet(std::mt19937& random, int longest)
{
    const std::string alphabet = "ab'c ";
    std::string text;
    const int length = std::uniform_int_distribution<int>(0, longest)(random);
    for (int k = 0; k < length; ++k)
        text += alphabet[std::uniform_int_distribution<std::size_t>(0, alphabet.size() - 1)(random)];
    return text;
}

// The lookup by ranks and runs against the search as written, which
// compares wordings: the same entry for every key, present or not, on small
// alphabets where most wordings repeat, and the same one looked up in bulk.
TEST(TranslationLookupFull, RunsGiveTheEntryTheSearchAsWrittenFinds)
{
    WordingIndex index;
    std::mt19937 random(11);
    auto some_text = [&](int longest) { return text_of_small_alphabet(random, longest); };
    for (int round = 0; round < 200; ++round) {
        std::vector<std::string> lines;
        // The last 50 rounds go up to 2000 pairs, while at most 781 different texts of 0 to 4
        // bytes exist in this alphabet, so the largest rounds are sure to repeat wordings.
        const int pairs = std::uniform_int_distribution<int>(1, round < 150 ? 40 : 2000)(random);
        for (int k = 0; k < pairs; ++k) {
            lines.push_back(some_text(4));
            lines.push_back("t" + std::to_string(k));
        }
        reference::CONSTRUCTION_INDEX(index, old_file(lines));
        // A small round may draw nothing but blank wordings, which leaves no entry to compare.
        if (index.NB_LIBELLES() == 0)
            continue;
        std::vector<std::string> keys { "", "  ", "\x01", "\xFF", "zz" };
        // Keys may be two bytes longer than the wordings, since trimming and shrinking can still
        // bring them down to one: " a''b " becomes "a'b".
        for (int k = 0; k < 200; ++k)
            keys.push_back(some_text(6));
        std::vector<std::string_view> views(keys.begin(), keys.end());
        std::vector<std::int32_t> together(views.size());
        index.entries_for(views, together);
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // The reference searches the tables of this same index, so a difference comes from the
            // lookup and not from the build.
            const auto expected = reference::entry_for_by_wordings(index, keys[k]);
            ASSERT_EQ(index.entry_for(keys[k]), expected) << "round " << round << " key [" << keys[k] << "]";
            ASSERT_EQ(together[k], expected) << "round " << round << " key [" << keys[k] << "]";
        }
    }
}

// A run's build leaves the sort for later when no trimmed wording repeats:
// the lines it finds meanwhile, and the tables once sorted, are those of the
// build that sorts at once. Half the rounds have no repeats, half have many.
TEST(TranslationLookupFull, SortLeftForLaterChangesNoLineFoundAndNoTable)
{
    WordingIndex index;
    std::mt19937 random(13);
    auto some_text = [&](int longest) { return text_of_small_alphabet(random, longest); };
    for (int round = 0; round < 200; ++round) {
        const bool repeats = round % 2 == 1;
        std::vector<std::string> lines;
        std::set<std::string, std::less<>> trimmed;
        const int pairs = std::uniform_int_distribution<int>(1, round < 150 ? 40 : 600)(random);
        for (int k = 0; k < pairs; ++k) {
            auto wording = some_text(7);
            // The trimmed form decides, since "a" and " a" give equal entries. In rounds without
            // repeats, a wording whose trimmed form was already drawn is dropped with its
            // translation.
            const bool new_wording = trimmed.insert(std::string(text::without_blanks(wording))).second;
            if (!repeats && !new_wording)
                continue;
            lines.push_back(wording);
            lines.push_back("t" + std::to_string(k));
        }
        index.build(text::InputText(old_file(lines)), WordingIndex::Sorting::WhenWordingsRepeat);
        if (index.NB_LIBELLES() == 0)
            continue;
        // Blank wordings give no entry, so they are taken out of the distinct count. For "a", " a"
        // and " " the set holds two texts, less the blank one makes 1, against 2 entries: a
        // wording repeats.
        const bool any_repeat = trimmed.size() - trimmed.count("") != static_cast<std::size_t>(index.NB_LIBELLES());
        ASSERT_EQ(index.index_sorted(), repeats && any_repeat) << "round " << round;
        std::vector<std::string> keys { "", "  ", "\x01", "\xFF", "a''b", "''" };
        for (int k = 0; k < 200; ++k)
            keys.push_back(some_text(7));
        std::vector<std::string_view> views(keys.begin(), keys.end());
        std::vector<std::int32_t> found_later(views.size());
        // Must come before complete_index, so that in rounds without repeats the lines are found
        // while the index is still unsorted.
        index.old_lines_for(views, found_later);
        index.complete_index();
        ASSERT_TRUE(index.index_sorted());
        // Copied: the views die with the text, which the next build replaces.
        std::vector<std::pair<std::string, std::int32_t>> index_later;
        for (const auto& entry : index.INDEX_LIBELLES())
            index_later.emplace_back(entry.LIBELLE, entry.NUMERO_LIGNE);
        const auto ranks_later = index.index_ranks();
        const auto buckets_later = index.DEBUT_PAR_CARACTERE();

        // The same lines built again on the same object, this time sorted at once, give the tables
        // to compare with.
        reference::CONSTRUCTION_INDEX(index, old_file(lines));
        ASSERT_EQ(index_later.size(), index.INDEX_LIBELLES().size()) << "round " << round;
        // Entries are numbered from 1, so slot 0 is left out of the comparison.
        for (std::size_t e = 1; e < index.INDEX_LIBELLES().size(); ++e) {
            ASSERT_EQ(index_later[e].first, index.INDEX_LIBELLES()[e].LIBELLE) << "round " << round << " entry " << e;
            ASSERT_EQ(index_later[e].second, index.INDEX_LIBELLES()[e].NUMERO_LIGNE) << "round " << round;
        }
        ASSERT_EQ(ranks_later, index.index_ranks()) << "round " << round;
        ASSERT_EQ(buckets_later, index.DEBUT_PAR_CARACTERE()) << "round " << round;
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const auto entry = reference::entry_for_by_wordings(index, keys[k]);
            // The bulk lookup gives line numbers and the reference gives an entry, so the entry is
            // turned into its line, with 0 kept for a key not found.
            const auto expected = entry == 0 ? 0 : index.INDEX_LIBELLES()[static_cast<std::size_t>(entry)].NUMERO_LIGNE;
            ASSERT_EQ(found_later[k], expected) << "round " << round << " key [" << keys[k] << "]";
        }
    }
}

}
