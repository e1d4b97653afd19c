// The POSIX layer's own close of the file a run writes. On NFS or FUSE a
// write's failure may come only with the close: a close that fails must
// refuse the run and leave the earlier file. A layer in front of the real
// one closes the descriptor first, so that the real close meets EBADF.

#include "testing/captured_errors.h"
#include "testing/pass_through_file_layer.h"
#include "testing/run_fault_table.h"
#include "testing/temporary_folder.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace testing_support;

class ClosedBeforeItsClose final : public PassThroughFileLayer {
public:
    ClosedBeforeItsClose()
        : m_installed(*this)
    {
    }
    text::Expected<files::FileHandle> create_new(
        const files::Folder& folder, const std::string& name, const std::string& permissions_of) override
    {
        auto handle = real().create_new(folder, name, permissions_of);
        if (handle)
            m_written.insert(*handle);
        return handle;
    }
    text::Expected<files::OpenedFile> open_existing_for_writing(
        const files::Folder& folder, const std::string& name) override
    {
        auto opened = real().open_existing_for_writing(folder, name);
        if (opened)
            m_written.insert(opened->handle);
        return opened;
    }
    text::Status close(files::FileHandle handle) override
    {
        if (m_written.erase(handle) != 0)
            ::close(static_cast<int>(handle));
        return real().close(handle);
    }

private:
    std::set<files::FileHandle> m_written;
    files::ScopedFileLayer m_installed;
};

TEST(WrittenFileClose, ThatFailsRefusesTheRunAndLeavesTheEarlierFile)
{
    const RunNames names { "s.TXT", "o.TXT", "n.TXT" };
    const std::optional<std::string> no_earlier_file;
    const std::optional<std::string> earlier_file = std::string("earlier\r\n");
    for (const auto& before : { no_earlier_file, earlier_file }) {
        SCOPED_TRACE(before ? "over an earlier new file" : "no earlier new file");
        TemporaryFolder folder;
        folder.write(names.skeleton, FAULT_RUN_SKELETON);
        folder.write(names.old_translation, FAULT_RUN_OLD);
        if (before)
            folder.write(names.new_translation, *before);
        update::Run run({ names.skeleton, names.old_translation, names.new_translation });
        CapturedErrors errors;
        ClosedBeforeItsClose layer;

        run.MISE_A_JOUR({});

        const ExpectedMessage closing_failed { ExpectedMessage::Kind::WriteCloseCode, RunFile::New, EBADF };
        EXPECT_EQ(errors.messages(), std::vector<std::string> { closing_failed.text(names) });
        EXPECT_FALSE(run.summary().written);
        ASSERT_EQ(folder.exists(names.new_translation), before.has_value());
        if (before) {
            EXPECT_EQ(folder.read(names.new_translation), *before);
        }
        EXPECT_EQ(folder.names().size(), before ? 3u : 2u) << "no temporary file is left";
    }
}

}
