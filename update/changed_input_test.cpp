// An input that another program changes while the run reads it: the run
// compares its size, time and identity before and after the read, refuses
// the file when they differ, and replaces nothing; the file is there, so no
// "No presence" follows.

#include "testing/captured_errors.h"
#include "testing/pass_through_file_layer.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#ifndef _WIN32
#include "testing/ended_child.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#endif

namespace {

using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;
using Messages = std::vector<std::string>;
namespace fs = std::filesystem;

const update::CommandRow& row = update::COMMAND_TABLE[0];
// The table holds string views; owned copies can be joined with other strings and passed to system
// calls through c_str().
const std::string skeleton_name(row.skeleton);
const std::string old_name(row.old_translation);
const std::string new_name(row.new_translation);
const std::string earlier_work = "the translator's own work\r\n";

std::string changed_message(const std::string& name)
{
    // The bytes of the dash and of the accented letter are written as escapes. Each sequence is
    // followed by a space, which ends it; a hex digit there would be taken into the escape.
    return "Erreur lors de la lecture du fichier " + name
        + ". \xE2\x80\x94 it changed while it was read: run again / il a chang\xC3\xA9 pendant la lecture : relancez";
}

// Calls a function at the given look (1 the first, 2 the second) of the
// input of that name, before the real look is taken, and may change what
// the look says.
class WatchedLooksLayer final : public testing_support::PassThroughFileLayer {
public:
    using Change = std::function<void(std::optional<files::FileStamp>&)>;

    WatchedLooksLayer(std::string input, int look, std::function<void()> before, Change change = {})
        : m_input(std::move(input))
        , m_look(look)
        , m_before(std::move(before))
        , m_change(std::move(change))
    {
    }

    text::Expected<files::FileHandle> open_for_reading(const files::Folder& folder, const std::string& name) override
    {
        auto handle = real().open_for_reading(folder, name);
        // Later looks come with a handle and no name, so the handle is remembered here, and only
        // when the open succeeded.
        if (handle && name == m_input)
            m_watched = *handle;
        return handle;
    }

    std::optional<files::FileStamp> stamp(files::FileHandle handle) override
    {
        // Looks at other files go straight through and are not counted.
        if (!m_watched || handle != *m_watched)
            return real().stamp(handle);
        // Counted before comparing: with m_look 2, the first look makes m_looks 1 and passes, the
        // second makes it 2 and matches, a third no longer does. The callbacks therefore run at
        // most once.
        const bool this_one = ++m_looks == m_look;
        // Either function may be left empty, and calling an empty std::function throws.
        if (this_one && m_before)
            m_before();
        // The order matters: what m_before does to the file shows in this stamp, while what
        // m_change does to the file shows only in a later one.
        auto stamp = real().stamp(handle);
        if (this_one && m_change)
            m_change(stamp);
        return stamp;
    }

private:
    std::string m_input;
    int m_look;
    std::function<void()> m_before;
    Change m_change;
    std::optional<files::FileHandle> m_watched;
    int m_looks = 0;
};

// Expects the caller to have put earlier_work under the new name before the run.
void expect_refused(const TemporaryFolder& folder, const std::string& input, const update::Run& run,
    const Messages& messages, const std::string& label)
{
    EXPECT_EQ(messages, Messages { changed_message(input) }) << label;
    EXPECT_FALSE(run.summary().merged) << label;
    EXPECT_EQ(folder.read(new_name), earlier_work) << label;
    // The exact list of names also rules out a .bak or a temporary file; it is sorted here to
    // match the order it is compared in.
    std::vector<std::string> left { new_name, old_name, skeleton_name };
    std::sort(left.begin(), left.end());
    EXPECT_EQ(folder.names(), left) << label;
}

TEST(ChangedInput, AChangeOfSizeTimeOrIdentityBetweenTheLooksIsRefused)
{
    // The files on disk stay as they are; only the reported stamp differs. The first four changes
    // dereference the stamp, so they need the real look to have succeeded; the last one makes the
    // second look tell nothing, which must be refused too.
    const struct {
        const char* name;
        WatchedLooksLayer::Change change;
    } changes[] = {
        { "size", [](auto& stamp) { stamp->size -= 1; } },
        { "time", [](auto& stamp) { stamp->modified += 1; } },
        { "volume", [](auto& stamp) { stamp->volume += 1; } },
        { "file", [](auto& stamp) { stamp->file += 1; } },
        { "no_longer_told", [](auto& stamp) { stamp.reset(); } },
    };
    for (const auto& input : { skeleton_name, old_name })
        for (const auto& c : changes) {
            TemporaryFolder folder;
            folder.write(skeleton_name, "A\r\n\r\nB\r\n\r\n");
            folder.write(old_name, "B\r\nDeux\r\nA\r\nUn\r\n");
            folder.write(new_name, earlier_work);
            CapturedErrors errors;
            WatchedLooksLayer layer(input, 2, {}, c.change);
            // Declared after the layer, so it is destroyed before the layer it refers to.
            files::ScopedFileLayer installed(layer);
            update::Run run(update::inputs_of_command(row));

            run.MISE_A_JOUR({});

            expect_refused(folder, input, run, errors.messages(), input + " " + c.name);
        }
}

// The counterpart of the refusals above: the same layer with nothing to change lets the run
// finish, so the wrapping alone causes no refusal.
TEST(ChangedInput, TheSameStampAtBothLooksIsRead)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, "A\r\n\r\nB\r\n\r\n");
    folder.write(old_name, "B\r\nDeux\r\nA\r\nUn\r\n");
    CapturedErrors errors;
    WatchedLooksLayer layer(old_name, 2, {});
    files::ScopedFileLayer installed(layer);
    update::Run run(update::inputs_of_command(row));

    run.MISE_A_JOUR({});

    EXPECT_EQ(errors.messages(), Messages {});
    // The pairs come out in the skeleton's order, A then B, though the old file has B first.
    EXPECT_EQ(folder.read(new_name), "A\r\nUn\r\nB\r\nDeux\r\n");
}

#ifndef _WIN32

// An old file of many pairs, each translation the given letter repeated.
std::string old_file_of(char letter)
{
    // The length does not depend on the letter: 2000 pairs of 52 bytes plus 6890 digits make
    // 110890 bytes, so one letter's file can overwrite another's at the same size.
    std::string text;
    for (int pair = 0; pair < 2000; ++pair)
        text += "wording " + std::to_string(pair) + "\r\n" + std::string(40, letter) + "\r\n";
    return text;
}

std::string skeleton_for_old_files()
{
    std::string text;
    for (int pair = 0; pair < 2000; ++pair)
        text += "wording " + std::to_string(pair) + "\r\n\r\n";
    return text;
}

// Runs the function in a child process and waits for it.
void in_child(const std::function<void()>& work)
{
    // The child leaves through _exit, so it never returns into the test and runs no destructors,
    // which would otherwise act on the parent's folder.
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    // Zero means a normal exit with code 0, so a change that failed in the child fails the test
    // here.
    ASSERT_EQ(testing_support::ended_within(child, 10), 0);
}

void set_time_an_hour_back(const std::string& name)
{
    // With the old time an hour away, a rewrite moments later gets a different time even where
    // file times are coarse.
    struct timeval times[2];
    ::gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    ASSERT_EQ(::utimes(name.c_str(), times), 0);
}

TEST(ChangedInput, AChangeByAnotherProcessAfterTheFirstLookIsRefused)
{
    const std::string original = old_file_of('a');
    const std::string rewritten = old_file_of('b');
    // Shortening takes 110890 bytes to 110790; with pages of 4096 bytes, both sizes end in the
    // 28th page.
    const struct {
        const char* name;
        std::function<void()> change;
    } cases[] = {
        // In place, at the same size: only the time tells.
        { "same_size_rewrite",
            [&] {
                // Opened without truncating, so the file keeps its identity and its size
                // throughout the rewrite.
                const int fd = ::open(old_name.c_str(), O_WRONLY);
                const bool written = fd >= 0 && ::pwrite(fd, rewritten.data(), rewritten.size(), 0)
                    == static_cast<ssize_t>(rewritten.size());
                ::_exit(written && ::close(fd) == 0 ? 0 : 1);
            } },
        { "shortened_by_less_than_a_page",
            [&] { ::_exit(::truncate(old_name.c_str(), static_cast<off_t>(original.size() - 100)) == 0 ? 0 : 1); } },
    };
    for (const auto& c : cases) {
        TemporaryFolder folder;
        folder.write(skeleton_name, skeleton_for_old_files());
        folder.write(old_name, original);
        folder.write(new_name, earlier_work);
        // Must follow the write of the old file, which would set a fresh time again.
        set_time_an_hour_back(old_name);
        CapturedErrors errors;
        // The run is held at its first look, once taken, while the child
        // changes the file: what it then reads is not what it looked at.
        WatchedLooksLayer layer(old_name, 1, {}, [&](auto&) { in_child(c.change); });
        files::ScopedFileLayer installed(layer);
        update::Run run(update::inputs_of_command(row));

        run.MISE_A_JOUR({});

        expect_refused(folder, old_name, run, errors.messages(), c.name);
    }
}

// The outputs of the versions the other process leaves the old file in.
std::string output_for(const std::string& skeleton, const std::string& old_text)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, skeleton);
    folder.write(old_name, old_text);
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(row));
    run.MISE_A_JOUR({});
    return folder.exists(new_name) ? folder.read(new_name) : std::string();
}

TEST(ChangedInput, RunsWhileAnotherProcessRewritesOrShortensTheOldFileWriteOneVersionOrRefuse)
{
    const std::string skeleton = skeleton_for_old_files();
    const std::string first = old_file_of('a');
    const std::string second = old_file_of('b');
    // Shortened by 100 bytes, and a same-size rewrite of one translation.
    const auto cut = first.size() - 100;
    std::string region_changed = first;
    const auto region = first.size() / 2;
    std::fill(region_changed.begin() + static_cast<std::ptrdiff_t>(region),
        region_changed.begin() + static_cast<std::ptrdiff_t>(region) + 16, 'z');
    // Worked out before the other process starts, from files that nobody changes meanwhile.
    std::vector<std::string> outputs;
    for (const auto& version : { first, first.substr(0, cut), region_changed, region_changed.substr(0, cut) })
        outputs.push_back(output_for(skeleton, version));

    TemporaryFolder folder;
    folder.write(skeleton_name, skeleton);
    folder.write(old_name, first);
    const pid_t child = ::fork();
    if (child == 0) {
        // Changes at random moments, a few milliseconds apart: the region
        // flips in place, the end goes and comes back.
        std::mt19937 random(7);
        // If the open fails, the loop is skipped and the child exits; otherwise it runs until the
        // parent kills it.
        const int fd = ::open(old_name.c_str(), O_WRONLY);
        for (int change = 0; fd >= 0; ++change) {
            ::usleep(static_cast<useconds_t>(random() % 3000));
            // Each step changes one thing, so the file goes from first to region_changed, to its
            // cut form, to the cut form of first, and back to first: the four versions in outputs.
            switch (change % 4) {
            case 0:
                (void)!::pwrite(fd, region_changed.data() + region, 16, static_cast<off_t>(region));
                break;
            case 1:
                (void)!::ftruncate(fd, static_cast<off_t>(cut));
                break;
            case 2:
                (void)!::pwrite(fd, first.data() + region, 16, static_cast<off_t>(region));
                break;
            default:
                (void)!::pwrite(fd, first.data() + cut, 100, static_cast<off_t>(cut));
                break;
            }
        }
        ::_exit(1);
    }
    int refused = 0;
    for (int round = 0; round < 150; ++round) {
        std::error_code ignored;
        // With the last round's file gone, a new file found after the run was written by this run.
        // The error code keeps a missing file from throwing.
        fs::remove(new_name, ignored);
        fs::remove(new_name + ".bak", ignored);
        CapturedErrors errors;
        update::Run run(update::inputs_of_command(row));
        run.MISE_A_JOUR({});
        if (!folder.exists(new_name)) {
            // An EXPECT, not an ASSERT: returning from the test here would leave the child
            // running.
            EXPECT_EQ(errors.messages(), Messages { changed_message(old_name) }) << round;
            ++refused;
            continue;
        }
        EXPECT_NE(std::find(outputs.begin(), outputs.end(), folder.read(new_name)), outputs.end()) << round;
    }
    ::kill(child, SIGKILL);
    testing_support::ended_within(child, 10);
    // How many runs are refused depends on timing, so the count is recorded and not checked.
    RecordProperty("refused", refused);
}

#endif

}
