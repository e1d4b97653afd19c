// A run whose input another program shrank while the run viewed it in
// place: the bytes it wrote hold zeros where the file's were, so nothing
// is replaced and the user is told the file could not be read.

#include "testing/captured_errors.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;
using Messages = std::vector<std::string>;

const update::CommandRow& row = update::COMMAND_TABLE[0];
const std::string skeleton_name(row.skeleton);
const std::string old_name(row.old_translation);
const std::string new_name(row.new_translation);

// Maps the inputs as the real layer does; the mapping of the input read
// in the given turn (1 the skeleton, 2 the old file) says it lost pages
// from the given question on (1: the read's own, 2: those after it).
class ShrinkingInputLayer final : public testing_support::PassThroughFileLayer {
public:
    ShrinkingInputLayer(int shrunk_turn, int lost_from)
        : m_shrunk_turn(shrunk_turn)
    {
        questions = 0;
        lost_from_question = lost_from;
    }

    std::optional<text::MappedBytes> map_for_reading(text::FileHandle handle, std::int64_t size) override
    {
        auto mapping = real().map_for_reading(handle, size);
        if (mapping && ++m_turn == m_shrunk_turn) {
            shrunk = mapping->bytes.data();
            mapping->lost_pages
                = [](std::span<const char> bytes) { return bytes.data() == shrunk && ++questions >= lost_from_question; };
        }
        return mapping;
    }

private:
    static inline const char* shrunk = nullptr;
    static inline int questions = 0;
    static inline int lost_from_question = 1;
    int m_shrunk_turn;
    int m_turn = 0;
};

TEST(ChangedInput, ReplacesNothingAndSaysWhichFile)
{
    const std::string no_presence = "No presence of the file / Pas de pr\xC3\xA9sence du fichier ";
    const struct {
        const char* name;
        int shrunk_turn;
        int lost_from;
        std::optional<std::string> earlier;
        std::string shown;
        Messages more; // after the read failure's message
    } cases[] = {
        // While the read checks the bytes: the read fails.
        { "skeleton_while_read", 1, 1, std::nullopt, skeleton_name, { no_presence + skeleton_name } },
        { "old_file_while_read", 2, 1, "the translator's own work\r\n", old_name, { no_presence + old_name } },
        // Later, before the new file is in place: the new file is not.
        { "skeleton_no_earlier_file", 1, 2, std::nullopt, skeleton_name, {} },
        { "skeleton_earlier_file_kept", 1, 2, "the translator's own work\r\n", skeleton_name, {} },
        { "old_file_earlier_file_kept", 2, 2, "the translator's own work\r\n", old_name, {} },
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        folder.write(skeleton_name, "A\r\n\r\nB\r\n\r\n");
        folder.write(old_name, "B\r\nDeux\r\nA\r\nUn\r\n");
        if (c.earlier)
            folder.write(new_name, *c.earlier);
        CapturedErrors errors;
        ShrinkingInputLayer layer(c.shrunk_turn, c.lost_from);
        text::ScopedFileLayer installed(layer);
        update::choose_command(row);

        update::MISE_A_JOUR();

        Messages expected { "Erreur lors de la lecture du fichier " + c.shown + "." };
        expected.insert(expected.end(), c.more.begin(), c.more.end());
        EXPECT_EQ(errors.messages(), expected) << c.name;
        EXPECT_FALSE(update::last_run_summary.written) << c.name;
        std::vector<std::string> left { old_name, skeleton_name };
        if (c.earlier) {
            EXPECT_EQ(folder.read(new_name), *c.earlier) << c.name;
            left.push_back(new_name);
        }
        std::sort(left.begin(), left.end());
        EXPECT_EQ(folder.names(), left) << c.name;
    }
}

}
