// Another program (the translator's editor) saving the target while it is
// replaced, after the comparison with the new bytes and just before the new
// file takes the name: the save is kept as the .bak, never written over.

#include "files/file_replacement.h"

#include "files/file_layer.h"
#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/listed_pieces.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include "testing/ended_child.h"

#include <unistd.h>
#endif

namespace {

using testing_support::CapturedErrors;
using testing_support::ListedPieces;
using testing_support::TemporaryFolder;
using Names = std::vector<std::string>;

const std::string SAVED = "saved by the editor";

enum class Save { None, InPlace, ByRename };

// Plays the editor's save once, just before the new file is exchanged with
// the target or renamed over it; refuses the exchange when asked, as a file
// system that cannot do it would.
class EditorSavingLayer final : public testing_support::PassThroughFileLayer {
public:
    EditorSavingLayer(Save save, bool refuses_exchange)
        : m_save(save)
        , m_refuses_exchange(refuses_exchange)
        , m_installed(*this)
    {
    }

    // Called just after the exchange that put the new file in place.
    void (*after_exchange)() = nullptr;

    text::Status exchange(const files::Folder& folder, const std::string& first, const std::string& second) override
    {
        if (second == "out.TXT")
            play_save();
        if (m_refuses_exchange)
            return text::posix_error(EINVAL);
        const auto exchanged = real().exchange(folder, first, second);
        if (exchanged && after_exchange)
            after_exchange();
        return exchanged;
    }

    text::Status rename_over(const files::Folder& folder, const std::string& from, const std::string& to) override
    {
        if (to == "out.TXT")
            play_save();
        return real().rename_over(folder, from, to);
    }

private:
    void play_save()
    {
        const auto save = std::exchange(m_save, Save::None);
        if (save == Save::None)
            return;
        const auto written = save == Save::InPlace ? "out.TXT" : "out.TXT~";
        std::ofstream(written, std::ios::binary | std::ios::trunc) << SAVED;
        if (save == Save::ByRename)
            std::filesystem::rename(written, "out.TXT");
    }

    Save m_save;
    bool m_refuses_exchange;
    files::ScopedFileLayer m_installed;
};

text::FileResultFlag replace_keeping(text::Text& kept_as)
{
    return files::replace_whole_file(
        files::Folder(), "out.TXT", ListedPieces({ "new" }), files::EarlierFile::KeptIfDifferent, kept_as);
}

#ifndef _WIN32

// Where the temporary folder's file system cannot exchange, nothing here
// can be tried.
bool exchanges_here()
{
    TemporaryFolder folder;
    folder.write("a", "a");
    folder.write("b", "b");
    return static_cast<bool>(files::system_file_layer().exchange(files::Folder(), "a", "b"));
}

struct SaveCase {
    const char* name;
    const char* earlier; // "new" when it holds the new bytes
    Save save;
    const char* bak_after; // none when no .bak is left
};

TEST(SaveDuringReplacement, AnEditorsSaveJustBeforeTheNewFileTakesTheNameIsKeptAsTheBak)
{
    if (!exchanges_here())
        GTEST_SKIP() << "the file system here cannot exchange two names";
    const std::vector<SaveCase> cases {
        { "same_no_save", "new", Save::None, nullptr },
        { "same_saved_in_place", "new", Save::InPlace, SAVED.c_str() },
        { "same_saved_by_rename", "new", Save::ByRename, SAVED.c_str() },
        { "differs_no_save", "earlier", Save::None, "earlier" },
        { "differs_saved_in_place", "earlier", Save::InPlace, SAVED.c_str() },
        { "differs_saved_by_rename", "earlier", Save::ByRename, SAVED.c_str() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TemporaryFolder folder;
        folder.write("out.TXT", c.earlier);
        EditorSavingLayer layer(c.save, false);
        CapturedErrors errors;
        text::Text kept_as;

        EXPECT_EQ(replace_keeping(kept_as), text::SUCCESS);

        EXPECT_EQ(errors.messages(), std::vector<std::string> {});
        EXPECT_EQ(folder.read("out.TXT"), "new");
        if (c.bak_after) {
            EXPECT_EQ(folder.read("out.TXT.bak"), c.bak_after);
            EXPECT_EQ(kept_as, "out.TXT.bak");
            EXPECT_EQ(folder.names(), (Names { "out.TXT", "out.TXT.bak" })) << "no temporary file is left";
        } else {
            EXPECT_EQ(kept_as, "");
            EXPECT_EQ(folder.names(), Names { "out.TXT" }) << "no temporary file is left";
        }
    }
}

// A .bak that cannot be given (a folder in its way): what stood under the
// name, the editor's save or the file compared, is put back.
TEST(SaveDuringReplacement, ABakThatCannotBeGivenPutsBackWhatStoodThere)
{
    if (!exchanges_here())
        GTEST_SKIP() << "the file system here cannot exchange two names";
    const struct {
        const char* earlier;
        Save save;
        const char* out_after;
    } cases[] = { { "earlier", Save::None, "earlier" }, { "new", Save::InPlace, SAVED.c_str() },
        { "earlier", Save::ByRename, SAVED.c_str() } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.out_after);
        TemporaryFolder folder;
        folder.write("out.TXT", c.earlier);
        std::filesystem::create_directory("out.TXT.bak");
        EditorSavingLayer layer(c.save, false);
        CapturedErrors errors;
        text::Text kept_as;

        EXPECT_EQ(replace_keeping(kept_as), text::FAILURE);

        EXPECT_EQ(errors.messages(),
            std::vector<std::string> { "Cannot keep the earlier file as out.TXT.bak / Impossible de garder l'ancien "
                                       "fichier sous out.TXT.bak"
                + testing_support::A_FOLDER });
        EXPECT_EQ(folder.read("out.TXT"), c.out_after);
        EXPECT_EQ(kept_as, "");
        EXPECT_EQ(folder.names(), (Names { "out.TXT", "out.TXT.bak" })) << "no temporary file is left";
    }
}

// Stopped by an interruption just after the exchange: the editor's save,
// under the temporary's name then, stays.
TEST(SaveDuringReplacement, AnInterruptionJustAfterTheExchangeLeavesTheEditorsSave)
{
    if (!exchanges_here())
        GTEST_SKIP() << "the file system here cannot exchange two names";
    for (const char* earlier : { "new", "earlier" }) {
        SCOPED_TRACE(earlier);
        TemporaryFolder folder;
        folder.write("out.TXT", earlier);
        const pid_t child = ::fork();
        if (child == 0) {
            std::signal(SIGINT, SIG_DFL);
            EditorSavingLayer layer(Save::InPlace, false);
            layer.after_exchange = [] { ::raise(SIGINT); };
            CapturedErrors errors;
            text::Text kept_as;
            replace_keeping(kept_as);
            ::_exit(3);
        }
        const int status = testing_support::ended_within(child, 10);
        ASSERT_TRUE(WIFSIGNALED(status)) << status;
        EXPECT_EQ(WTERMSIG(status), SIGINT);
        EXPECT_EQ(folder.read("out.TXT"), "new");
        bool kept = false;
        for (const auto& name : folder.names())
            kept = kept || folder.read(name) == SAVED;
        EXPECT_TRUE(kept) << "the editor's save is lost";
    }
}

#endif

// Where the exchange is refused, the replacement is the sequence of renames
// it always was.
TEST(SaveDuringReplacement, WhereTheExchangeIsRefusedTheRenamesAreDoneAsBefore)
{
    const struct {
        const char* earlier;
        const char* bak_after;
    } cases[] = { { "new", nullptr }, { "earlier", "earlier" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier);
        TemporaryFolder folder;
        folder.write("out.TXT", c.earlier);
        EditorSavingLayer layer(Save::None, true);
        CapturedErrors errors;
        text::Text kept_as;

        EXPECT_EQ(replace_keeping(kept_as), text::SUCCESS);

        EXPECT_EQ(errors.messages(), std::vector<std::string> {});
        EXPECT_EQ(folder.read("out.TXT"), "new");
        EXPECT_EQ(kept_as, c.bak_after ? "out.TXT.bak" : "");
        if (c.bak_after) {
            EXPECT_EQ(folder.read("out.TXT.bak"), c.bak_after);
        }
        EXPECT_EQ(folder.names(), c.bak_after ? (Names { "out.TXT", "out.TXT.bak" }) : Names { "out.TXT" });
    }
}

}
