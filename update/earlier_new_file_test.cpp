// What a run does with a new file that an earlier run (or the translator)
// left under its name: kept as .bak when it differs from the new one,
// simply replaced when it is the same; a name that is an input is refused.

#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/scripted_file_layer.h"
#include "testing/system_features.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

using testing_support::A_FOLDER;
using testing_support::FAILING_DISK;
using testing_support::CapturedErrors;
using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;
using Messages = std::vector<std::string>;
namespace fs = std::filesystem;

const update::CommandRow& row = update::COMMAND_TABLE[0];
const std::string skeleton_name(row.skeleton);
const std::string old_name(row.old_translation);
const std::string new_name(row.new_translation);
const std::string bak_name = new_name + ".bak";

const std::string skeleton = "A\r\n\r\nB\r\n\r\n";
const std::string old_text = "B\r\nDeux\r\nA\r\nUn\r\n";
const std::string output = "A\r\nUn\r\nB\r\nDeux\r\n";

std::vector<std::string> sorted(std::vector<std::string> names)
{
    std::sort(names.begin(), names.end());
    return names;
}

struct EarlierCase {
    const char* name;
    std::optional<std::string> earlier;    // the new file before the run
    std::optional<std::string> older_bak;  // the .bak before the run
    bool bak_is_a_folder = false;
    Messages messages;
    std::optional<std::string> new_after;
    std::optional<std::string> bak_after;
    bool kept = false;
};

void PrintTo(const EarlierCase& earlier_case, std::ostream* out)
{
    *out << earlier_case.name;
}

const std::string cannot_keep = "Cannot keep the earlier file as " + bak_name
    + " / Impossible de garder l'ancien fichier sous " + bak_name;

const EarlierCase EARLIER_CASES[] = {
    { "no_earlier_file", std::nullopt, std::nullopt, false, {}, output, std::nullopt },
    { "no_earlier_file_older_bak_untouched", std::nullopt, "older", false, {}, output, "older" },
    { "differs", "the translator's own work\r\n", std::nullopt, false, {}, output,
        "the translator's own work\r\n", true },
    { "differs_older_bak_replaced", "the translator's own work\r\n", "older", false, {}, output,
        "the translator's own work\r\n", true },
    // Differences a comparison by size alone, or of a prefix, would miss.
    { "differs_in_the_last_byte_only", output.substr(0, output.size() - 1) + "!", std::nullopt, false, {}, output,
        output.substr(0, output.size() - 1) + "!", true },
    { "shorter", output.substr(0, output.size() - 1), std::nullopt, false, {}, output,
        output.substr(0, output.size() - 1), true },
    { "longer", output + "more", std::nullopt, false, {}, output, output + "more", true },
    { "empty", "", std::nullopt, false, {}, output, "", true },
    // A second click right after the first keeps the translator's edits
    // in the .bak.
    { "identical", output, "edits", false, {}, output, "edits" },
    { "bak_cannot_be_written", "the translator's own work\r\n", std::nullopt, true, { cannot_keep + A_FOLDER },
        "the translator's own work\r\n", std::nullopt },
};

class EarlierNewFile : public testing::TestWithParam<EarlierCase> { };

TEST_P(EarlierNewFile, IsKeptAsBakOnlyWhenItDiffers)
{
    const auto& c = GetParam();
    TemporaryFolder folder;
    folder.write(skeleton_name, skeleton);
    folder.write(old_name, old_text);
    if (c.earlier)
        folder.write(new_name, *c.earlier);
    if (c.older_bak)
        folder.write(bak_name, *c.older_bak);
    if (c.bak_is_a_folder)
        fs::create_directory(bak_name);
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));

    run.MISE_A_JOUR({});

    EXPECT_EQ(errors.messages(), c.messages);
    EXPECT_EQ(run.summary().written, c.messages.empty());
    EXPECT_EQ(run.summary().kept_earlier_as, c.kept ? bak_name : "");
    ASSERT_EQ(folder.exists(new_name), c.new_after.has_value());
    if (c.new_after) {
        EXPECT_EQ(folder.read(new_name), *c.new_after);
    }
    if (c.bak_is_a_folder) {
        EXPECT_TRUE(fs::is_directory(bak_name));
        EXPECT_TRUE(fs::is_empty(bak_name));
    } else {
        ASSERT_EQ(folder.exists(bak_name), c.bak_after.has_value());
        if (c.bak_after) {
            EXPECT_EQ(folder.read(bak_name), *c.bak_after);
        }
    }
    // Nothing else: no temporary file.
    std::vector<std::string> expected { skeleton_name, old_name };
    if (c.new_after)
        expected.push_back(new_name);
    if (c.bak_after || c.bak_is_a_folder)
        expected.push_back(bak_name);
    EXPECT_EQ(folder.names(), sorted(expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, EarlierNewFile, testing::ValuesIn(EARLIER_CASES),
    [](const auto& info) { return std::string(info.param.name); });

// The layer refuses the rename that keeps the earlier file, or the one
// that puts the new file in its place. Either way the earlier file is
// where it was; in the second, it is under the .bak name too, as it was
// kept just before.
TEST(EarlierNewFile, FailedRenamesLeaveTheEarlierFileInPlace)
{
    const struct {
        const char* name;
        std::string renamed_to;
        Messages messages;
        bool bak_made;
    } cases[] = {
        { "keeping", bak_name, { cannot_keep + FAILING_DISK }, false },
        { "replacing", new_name, { "Impossible de remplacer le fichier " + new_name + "." + FAILING_DISK }, true },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        folder.write(skeleton_name, skeleton);
        folder.write(old_name, old_text);
        folder.write(new_name, "earlier\r\n");
        ScriptedFileLayer layer;
        layer.add({ c.renamed_to, ScriptedFileLayer::Operation::RenameOver });
        CapturedErrors errors;
        update::Run run(update::inputs_of_command(row));

        run.MISE_A_JOUR({});

        EXPECT_EQ(errors.messages(), c.messages);
        EXPECT_FALSE(run.summary().written);
        EXPECT_EQ(run.summary().kept_earlier_as, "");
        EXPECT_EQ(folder.read(new_name), "earlier\r\n");
        if (c.bak_made) {
            EXPECT_EQ(folder.read(bak_name), "earlier\r\n");
            EXPECT_EQ(folder.names(), sorted({ skeleton_name, old_name, new_name, bak_name }));
        } else {
            EXPECT_EQ(folder.names(), sorted({ skeleton_name, old_name, new_name }));
        }
    }
}

// A new file's name that is an input under another name, through a link
// or as a second name of it: refused before anything is read, nothing
// changes.
TEST(EarlierNewFile, NameThatIsAnInputIsRefused)
{
    const std::string refused = "Impossible d'ouvrir le fichier " + new_name + " en \xC3\xA9" "criture. \xE2\x80\x94 ";
    for (const bool symbolic : { false, true })
        for (const auto& [input, words] : { std::pair { old_name, "it is the old file / c'est l'ancien fichier" },
                 std::pair { skeleton_name, "it is the skeleton / c'est le squelette" } }) {
            if (symbolic && !testing_support::SYMBOLIC_LINKS)
                continue;
            SCOPED_TRACE(std::string(symbolic ? "symbolic" : "hard") + " link to " + input);
            TemporaryFolder folder;
            folder.write(skeleton_name, skeleton);
            folder.write(old_name, old_text);
            if (symbolic)
                fs::create_symlink(input, new_name);
            else
                fs::create_hard_link(input, new_name);
            CapturedErrors errors;
            update::Run run(update::inputs_of_command(row));

            run.MISE_A_JOUR({});

            EXPECT_EQ(errors.messages(), Messages { refused + words });
            EXPECT_FALSE(run.summary().merged);
            EXPECT_EQ(folder.read(skeleton_name), skeleton);
            EXPECT_EQ(folder.read(old_name), old_text);
            EXPECT_EQ(folder.names(), sorted({ skeleton_name, old_name, new_name }));
        }
}

// A second name of another file under the new file's name: that name is
// replaced, the other file keeps its bytes.
TEST(EarlierNewFile, HardLinkUnderTheNewNameIsReplaced)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, skeleton);
    folder.write(old_name, old_text);
    folder.write("elsewhere.TXT", "elsewhere\r\n");
    fs::create_hard_link("elsewhere.TXT", new_name);
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));

    run.MISE_A_JOUR({});

    EXPECT_EQ(errors.messages(), Messages {});
    EXPECT_EQ(folder.read("elsewhere.TXT"), "elsewhere\r\n");
    EXPECT_EQ(folder.read(new_name), output);
    EXPECT_EQ(fs::hard_link_count(new_name), 1u);
    EXPECT_EQ(folder.read(bak_name), "elsewhere\r\n");
}

// A link under the .bak name is replaced, never written through.
TEST(EarlierNewFile, LinkUnderTheBakNameIsReplaced)
{
    for (const bool symbolic : { false, true }) {
        if (symbolic && !testing_support::SYMBOLIC_LINKS)
            continue;
        SCOPED_TRACE(symbolic ? "symbolic" : "hard");
        TemporaryFolder folder;
        folder.write(skeleton_name, skeleton);
        folder.write(old_name, old_text);
        folder.write(new_name, "earlier\r\n");
        if (symbolic)
            fs::create_symlink(old_name, bak_name);
        else
            fs::create_hard_link(old_name, bak_name);
        CapturedErrors errors;
        update::Run run(update::inputs_of_command(row));

        run.MISE_A_JOUR({});

        EXPECT_TRUE(errors.messages().empty());
        EXPECT_EQ(folder.read(old_name), old_text);
        EXPECT_FALSE(fs::is_symlink(bak_name));
        EXPECT_EQ(folder.read(bak_name), "earlier\r\n");
        EXPECT_EQ(folder.read(new_name), output);
    }
}

}
