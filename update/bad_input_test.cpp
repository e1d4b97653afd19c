// Inputs at and past every limit, odd line ends, every byte value and
// garbage: each run ends with a clear message or a correct new file, the
// inputs untouched.

#include "files/whole_file.h"
#include "testing/captured_errors.h"
#include "testing/pair_file_model.h"
#include "testing/temporary_folder.h"
#include "text/range_failure.h"
#include "update/command_table.h"
#include "update/run_hooks.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;
using Messages = std::vector<std::string>;
using Bytes = std::function<std::string()>;

// The three file names come from the first row of the command table, so the messages expected
// below follow that table. Namespace-scope constants of one file are initialised from top to
// bottom: the names must stay above empty_index and bad_inputs, which build strings from them.
const update::CommandRow& row = update::COMMAND_TABLE[0];
const std::string skeleton_name(row.skeleton);
const std::string old_name(row.old_translation);
const std::string new_name(row.new_translation);
// The inputs are sized from this constant, while too_large and the case names spell out 10000010:
// a new limit needs both changed.
constexpr auto limit = static_cast<std::size_t>(files::TAILLE_MAX_LECTURE);

std::string too_large(const std::string& name)
{
    return "Le fichier " + name + " dépasse la taille maximale de 10000010 octets.";
}
std::string holds_nul(const std::string& name)
{
    return "Le fichier " + name + " contient un octet nul : ce n'est pas un fichier texte 8 bits.";
}
// The hint in brackets is expected only for a skeleton whose lines end by LF alone. The single
// line of x bytes has no line end at all, so its case passes false.
std::string no_pair(const std::string& name, bool bare_line_feed)
{
    return "No pair of lines in the skeleton / Aucune paire de lignes dans le squelette " + name
        + (bare_line_feed ? " (lines ended by LF alone: save it with CR LF line ends / "
                            "lignes terminées par LF seul : enregistrez-le avec des fins de ligne CR LF)"
                          : "");
}
// Expected when the old file gives no wording to look up: no bytes, one line without a line end,
// or blank lines only. One wording followed by its line end is enough to avoid it, as the case
// with "A\r\n" shows.
const std::string empty_index = "Interpretable file empty / Fichier interprétable vide — " + old_name;

// The lambda holds its own copy of the text, so a table row depends on no outside string. Text
// with a NUL byte must arrive as a std::string built with an explicit length, since a plain
// literal would stop at the NUL.
Bytes bytes(std::string text)
{
    return [text] { return text; };
}

std::string repeated(std::string_view piece, std::size_t times)
{
    std::string text;
    // One allocation serves the whole text: 50000 times the 5 bytes of "A\r\n\r\n" reserves 250000
    // bytes at once.
    text.reserve(piece.size() * times);
    for (std::size_t k = 0; k < times; ++k)
        text += piece;
    return text;
}

// The text must end in CR LF, which is not checked; under two bytes the subtraction would wrap
// round. Cut from 50000 times "A\r\n\r\n", the result ends in "A\r\n": the last wording has
// nothing after its line end, yet the new file must still hold 50000 full pairs.
std::string without_final_line_end(std::string text)
{
    text.resize(text.size() - 2);
    return text;
}

// Big texts are compared without a printed diff, which would take memory
// in proportion to the square of their lines.
testing::AssertionResult same_bytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    std::size_t first = 0;
    // Both bounds are tested before the bytes are compared. Where one text is the start of the
    // other, the walk stops at the shorter size, and substr at exactly that position gives an
    // empty string instead of throwing.
    while (first < actual.size() && first < expected.size() && actual[first] == expected[first])
        ++first;
    return testing::AssertionFailure() << actual.size() << " bytes where " << expected.size()
                                       << " were expected, first difference at byte " << first << ": "
                                       << testing::PrintToString(actual.substr(first, 20)) << " for "
                                       << testing::PrintToString(expected.substr(first, 20));
}

// A wording «w» b «w» for every byte b but CR, which always ends a line,
// followed by «t» b; then one wording holding all those bytes at once.
std::string every_byte_pairs(bool descending, bool with_translations)
{
    std::vector<std::string> pairs;
    std::string all;
    // Starts at 1 because a NUL byte makes the run refuse the file. With CR left out too, 254
    // pairs come from the loop and the one after it makes 255.
    for (int value = 1; value < 256; ++value) {
        // A CR inside a wording would cut it in two, and every later line would change places
        // between wording and translation.
        if (value == '\r')
            continue;
        const char byte = static_cast<char>(value);
        all += byte;
        // For the space byte the translation is "t " with its trailing space, so the expected new
        // file also checks that translations are not trimmed. Without translations the second line
        // stays empty but keeps its line end, which holds the pairing.
        pairs.push_back(std::string("w") + byte + "w\r\n" + (with_translations ? std::string("t") + byte : "") + "\r\n");
    }
    pairs.push_back(all + "\r\n" + (with_translations ? "all" : "") + "\r\n");
    // Reversed after the combined wording is added, so that one comes first. The skeleton is
    // descending and the old file ascending: copying translations by position would fail, only a
    // lookup gives the expected file.
    if (descending)
        std::reverse(pairs.begin(), pairs.end());
    std::string text;
    for (const auto& pair : pairs)
        text += pair;
    return text;
}

// 50000 pairs of the same wording «x», lone CR line ends: 100000 lines.
std::string fifty_thousand_x(std::size_t extra_lines)
{
    std::string text;
    // The number in each translation tells which of the equal wordings the lookup met: t0 for the
    // first, t49999 for the last.
    for (int k = 0; k < 50000; ++k)
        text += "x\rt" + std::to_string(k) + "\r";
    // With 0 extra lines the text has the 100000 lines still accepted; with 1 it has 100001 and
    // the run must throw.
    return text + repeated("\r", extra_lines);
}

// The same seed gives the same bytes at each call within one build. The case with both files alike
// relies on this, as it calls the function twice with seed 4.
std::string garbage(unsigned seed, std::size_t size, bool with_nul)
{
    std::mt19937 random(seed);
    // The distribution is over int because the standard does not allow character types there; each
    // value is narrowed to a byte afterwards.
    std::uniform_int_distribution<int> byte(with_nul ? 0 : 1, 255);
    std::string text(size, ' ');
    for (auto& value : text)
        value = static_cast<char>(byte(random));
    // Random bytes would only probably include a NUL; this makes it certain. The size must not be
    // 0, or there is no byte to set.
    if (with_nul)
        text[size / 2] = '\0';
    return text;
}

// A new file as the run must write it, whichever of several equal old
// wordings the lookup meets: each skeleton wording as it is, then the
// line after an equal old wording, or an empty line when there is none.
testing::AssertionResult is_a_correct_merge(const std::string& skeleton, const std::string& old, const std::string& output)
{
    const auto skeleton_lines = testing_support::model::lines(skeleton);
    const auto old_lines = testing_support::model::lines(old);
    std::size_t position = 0;
    // A last wording without a line after it forms no pair and must not appear in the output. The
    // messages count pairs from 1: k = 4 is pair 3.
    for (std::size_t k = 0; k + 1 < skeleton_lines.size(); k += 2) {
        const auto wording = skeleton_lines[k];
        // If the output ends too soon, compare sees a shorter piece and reports a difference. The
        // position cannot pass the end, as it moves only over bytes already matched or found.
        if (output.compare(position, wording.size() + 2, std::string(wording) + "\r\n") != 0)
            return testing::AssertionFailure() << "wording of pair " << k / 2 + 1 << " not as in the skeleton";
        position += wording.size() + 2;
        // The first CR LF is the right one, because a translation is a single line and so holds no
        // CR.
        const auto end = output.find("\r\n", position);
        if (end == std::string::npos)
            return testing::AssertionFailure() << "pair " << k / 2 + 1 << " has no translation line";
        const auto translation = std::string_view(output).substr(position, end - position);
        position = end + 2;

        // Only the skeleton's wording has its apostrophes shrunk; the old wordings are compared
        // after trimming alone.
        const auto key = testing_support::model::shrunk_apostrophes(testing_support::model::trimmed(wording));
        bool any_equal = false;
        bool after_an_equal = false;
        // An empty key skips the search, so a blank wording must get an empty translation even if
        // the old file has blank wordings. All old pairs are visited, without stopping at the
        // first equal one, since the translation may belong to a later one.
        for (std::size_t j = 0; !key.empty() && j + 1 < old_lines.size(); j += 2)
            if (testing_support::model::trimmed(old_lines[j]) == key) {
                any_equal = true;
                after_an_equal = after_an_equal || old_lines[j + 1] == translation;
            }
        // If the old file has A with Un and A with Trois, either is accepted for A and Deux is
        // not. If it has no A, only an empty line is.
        if (any_equal ? !after_an_equal : !translation.empty())
            return testing::AssertionFailure() << "wrong translation for pair " << k / 2 + 1;
    }
    if (position != output.size())
        return testing::AssertionFailure() << "bytes after the last pair";
    return testing::AssertionSuccess();
}

// A row sets only what differs from the defaults, so an omitted field is still checked: no
// messages, no new file and no exception. Designated initialisers must follow the order of the
// fields, which matters when one is added or moved.
struct BadInput {
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    // Called for every case, so it must be set: calling an empty std::function throws.
    Bytes skeleton;
    Bytes old_translation = {}; // none: the skeleton is the old file itself
    Messages messages = {};
    // The new file's bytes; none: no new file, unless any_correct_merge.
    Bytes new_file = {};
    // For garbage, where equal wordings may leave several right answers: the output is then judged
    // by is_a_correct_merge. Has no effect when new_file is set.
    bool any_correct_merge = false;
    // The file name that must end the text of the RangeFailure. This outcome is an exception, so
    // the messages of such a case stay empty.
    std::optional<std::string> range_failure_names = {};
};

// GoogleTest finds this through the namespace of BadInput; without it, a failure would show the
// raw bytes of the struct.
void PrintTo(const BadInput& input, std::ostream* out)
{
    *out << input.name;
}

const std::string a_pair = "A\r\nUn\r\n";

// Limits are tried at the last accepted value and one past it: limit - 5 bytes of x and the 5 of
// "\r\nT\r\n" make exactly the limit. CR CR LF counts as two line ends, so "A\r\r\nB\r\r\n" reads
// as A, an empty line, B, an empty line. Inputs of millions of bytes are lambdas, so they take
// memory only while their own case runs.
const std::vector<BadInput> bad_inputs {
    { .name = "both_files_empty", .skeleton = bytes(""), .old_translation = bytes(""), .messages = { empty_index } },
    { .name = "old_file_of_one_line", .skeleton = bytes("A\r\n\r\n"), .old_translation = bytes("Un seul"),
        .messages = { empty_index } },
    { .name = "old_file_of_one_line_and_its_line_end", .skeleton = bytes("A\r\n\r\n"),
        .old_translation = bytes("A\r\n"), .new_file = bytes("A\r\n\r\n") },
    { .name = "skeleton_of_blank_lines_only", .skeleton = bytes("\r\n\r\n  \r\n\r\n"), .old_translation = bytes(a_pair),
        .new_file = bytes("\r\n\r\n  \r\n\r\n") },
    { .name = "old_file_of_blank_lines_only", .skeleton = bytes("A\r\n\r\n"), .old_translation = bytes("\r\n \r\n\r\n"),
        .messages = { empty_index } },
    { .name = "skeleton_with_bare_line_feeds", .skeleton = bytes("A\n\nB\n\n"), .old_translation = bytes(a_pair),
        .messages = { no_pair(skeleton_name, true) } },
    { .name = "cr_cr_lf_in_the_skeleton", .skeleton = bytes("A\r\r\nB\r\r\n"),
        .old_translation = bytes("A\r\nUn\r\nB\r\nDeux\r\n"), .new_file = bytes("A\r\nUn\r\nB\r\nDeux\r\n") },
    { .name = "cr_cr_lf_in_the_old_file", .skeleton = bytes("A\r\n\r\nUn\r\n\r\n"),
        .old_translation = bytes("A\r\r\nUn\r\r\n"), .new_file = bytes("A\r\n\r\nUn\r\n\r\n") },
    { .name = "nul_byte_first_in_the_skeleton", .skeleton = bytes(std::string("\0A\r\n\r\n", 6)),
        .old_translation = bytes(a_pair), .messages = { holds_nul(skeleton_name) } },
    { .name = "nul_byte_last_in_the_old_file", .skeleton = bytes("A\r\n\r\n"),
        .old_translation = bytes(std::string("A\r\nUn\r\n\0", 8)), .messages = { holds_nul(old_name) } },
    { .name = "every_byte_value_in_wordings_and_translations", .skeleton = [] { return every_byte_pairs(true, false); },
        .old_translation = [] { return every_byte_pairs(false, true); },
        .new_file = [] { return every_byte_pairs(true, true); } },
    { .name = "skeleton_of_one_line_of_10000010_bytes", .skeleton = [] { return std::string(limit, 'x'); },
        .old_translation = bytes(a_pair), .messages = { no_pair(skeleton_name, false) } },
    { .name = "old_file_of_one_line_of_10000010_bytes", .skeleton = bytes("A\r\n\r\n"),
        .old_translation = [] { return std::string(limit, 'x'); }, .messages = { empty_index } },
    { .name = "old_file_of_exactly_10000010_bytes_with_a_long_wording",
        .skeleton = [] { return std::string(limit - 5, 'x') + "\r\n\r\n"; },
        .old_translation = [] { return std::string(limit - 5, 'x') + "\r\nT\r\n"; },
        .new_file = [] { return std::string(limit - 5, 'x') + "\r\nT\r\n"; } },
    { .name = "old_file_of_10000011_bytes", .skeleton = bytes("A\r\n\r\n"),
        .old_translation = [] { return a_pair + std::string(limit + 1 - a_pair.size(), 'z'); },
        .messages = { too_large(old_name) } },
    { .name = "skeleton_of_exactly_10000010_bytes", .skeleton = [] { return "A\r\n\r\n" + std::string(limit - 5, 'z'); },
        .old_translation = bytes(a_pair), .new_file = bytes(a_pair) },
    { .name = "skeleton_of_10000011_bytes", .skeleton = [] { return "A\r\n\r\n" + std::string(limit + 1 - 5, 'z'); },
        .old_translation = bytes(a_pair), .messages = { too_large(skeleton_name) } },
    { .name = "skeleton_of_exactly_100000_lines", .skeleton = [] { return repeated("\r", 100000); },
        .old_translation = bytes(a_pair), .new_file = [] { return repeated("\r\n\r\n", 50000); } },
    { .name = "skeleton_of_100001_lines", .skeleton = [] { return repeated("\r", 100001); },
        .old_translation = bytes(a_pair), .range_failure_names = skeleton_name },
    // Equal wordings are never swapped and the first probe is at the last
    // entry: the last pair's translation wins.
    { .name = "old_file_of_exactly_100000_lines_and_50000_identical_wordings", .skeleton = bytes("x\r\n\r\n"),
        .old_translation = [] { return fifty_thousand_x(0); }, .new_file = bytes("x\r\nt49999\r\n") },
    { .name = "old_file_of_100001_lines", .skeleton = bytes("x\r\n\r\n"), .old_translation = [] { return fifty_thousand_x(1); },
        .range_failure_names = old_name },
    { .name = "skeleton_of_50000_identical_wordings", .skeleton = [] { return without_final_line_end(repeated("A\r\n\r\n", 50000)); },
        .old_translation = bytes(a_pair), .new_file = [] { return repeated(a_pair, 50000); } },
    { .name = "skeleton_that_is_the_old_file_itself", .skeleton = bytes("A\r\nUn\r\nB\r\nDeux\r\nA\r\nTrois\r\n"),
        .new_file = bytes("A\r\nTrois\r\nB\r\nDeux\r\nA\r\nTrois\r\n") },
    { .name = "binary_garbage_with_a_nul_byte", .skeleton = [] { return garbage(1, 65536, true); },
        .old_translation = bytes(a_pair), .messages = { holds_nul(skeleton_name) } },
    { .name = "binary_garbage_in_both_files", .skeleton = [] { return garbage(2, 300000, false); },
        .old_translation = [] { return garbage(3, 300000, false); }, .any_correct_merge = true },
    { .name = "binary_garbage_in_both_files_alike", .skeleton = [] { return garbage(4, 300000, false); },
        .old_translation = [] { return garbage(4, 300000, false); }, .any_correct_merge = true },
};

class BadInputRun : public testing::TestWithParam<BadInput> { };

TEST_P(BadInputRun, EndsWithAClearMessageOrACorrectNewFile)
{
    const auto& input = GetParam();
    TemporaryFolder folder;
    const auto skeleton = input.skeleton();
    // The texts are kept to the end of the test, to be compared with the files after the run.
    const auto old = input.old_translation ? input.old_translation() : skeleton;
    // Without an old translation the run gets the same name twice, and the two writes below put
    // the same bytes in one file.
    const auto& skeleton_file = input.old_translation ? skeleton_name : old_name;
    folder.write(skeleton_file, skeleton);
    folder.write(old_name, old);
    CapturedErrors errors;
    std::vector<bool> indicator;
    update::RunHooks hooks;
    // Records each call in order, so a missing, repeated or reversed one shows in the comparison
    // below.
    hooks.in_progress = [&indicator](bool on) { indicator.push_back(on); };
    update::Run run({ skeleton_file, old_name, new_name });

    // Stays empty unless the run throws, which keeps "no exception" apart from any text. Catching
    // the failure here lets the checks on the files still run after it.
    std::optional<std::string> range_failure;
    try {
        run.MISE_A_JOUR(hooks);
    } catch (const text::RangeFailure& failure) {
        range_failure = failure.what();
    }

    EXPECT_EQ(errors.messages(), input.messages);
    if (input.range_failure_names) {
        EXPECT_EQ(range_failure,
            "More than 100000 lines in the file / Plus de 100000 lignes dans le fichier " + *input.range_failure_names);
    } else {
        EXPECT_EQ(range_failure, std::nullopt);
    }
    // A refused input must leave no new file and never switch the indicator on; a written one
    // switches it on once, then off once.
    const bool written = input.new_file || input.any_correct_merge;
    const std::vector<bool> on_then_off { true, false };
    EXPECT_EQ(indicator, written ? on_then_off : std::vector<bool>());
    // Stops the test on a mismatch, since the comparisons below would otherwise read a file that
    // is not there.
    ASSERT_EQ(folder.exists(new_name), written);
    if (input.new_file) {
        EXPECT_TRUE(same_bytes(folder.read(new_name), input.new_file()));
    } else if (input.any_correct_merge) {
        EXPECT_TRUE(is_a_correct_merge(skeleton, old, folder.read(new_name)));
    }
    // Checked for refused and accepted inputs alike, and also where skeleton and old file are one.
    EXPECT_TRUE(same_bytes(folder.read(skeleton_file), skeleton)) << "the skeleton changed";
    EXPECT_TRUE(same_bytes(folder.read(old_name), old)) << "the old file changed";
}

// The lambda replaces the index GoogleTest would use, so a case reads as
// Inputs/BadInputRun.EndsWithAClearMessageOrACorrectNewFile/both_files_empty and keeps its name
// when rows are moved.
INSTANTIATE_TEST_SUITE_P(Inputs, BadInputRun, testing::ValuesIn(bad_inputs),
    [](const auto& info) { return std::string(info.param.name); });

}
