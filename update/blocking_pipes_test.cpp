// Named pipes as a run's files: the POSIX layer opens them without waiting
// for their other end, then reads and writes them waiting as with any file.
// Left without waiting, a read finds no bytes yet where a writer is late,
// and a write finds the pipe full where the reader is slow: the run would
// then fail, or lose part of its file.

#include "testing/captured_errors.h"
#include "testing/pass_through_file_layer.h"
#include "testing/run_fault_table.h"
#include "testing/temporary_folder.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace testing_support;
using namespace std::chrono_literals;

// Tells when the run has opened the watched name, for reading or writing.
class OpenWatch final : public PassThroughFileLayer {
public:
    explicit OpenWatch(std::string name)
        : m_name(std::move(name))
        , m_installed(*this)
    {
    }
    text::Expected<files::FileHandle> open_for_reading(const files::Folder& folder, const std::string& name) override
    {
        auto handle = real().open_for_reading(folder, name);
        seen(name);
        return handle;
    }
    text::Expected<files::OpenedFile> open_existing_for_writing(
        const files::Folder& folder, const std::string& name) override
    {
        auto opened = real().open_existing_for_writing(folder, name);
        seen(name);
        return opened;
    }
    // Waits for the open, at most a minute, so that a run that never gets
    // there fails its test instead of hanging it.
    void wait() { m_opened.get_future().wait_for(60s); }

private:
    void seen(const std::string& name)
    {
        if (name == m_name && !m_told) {
            m_told = true;
            m_opened.set_value();
        }
    }
    std::string m_name;
    bool m_told = false;
    std::promise<void> m_opened;
    files::ScopedFileLayer m_installed;
};

void write_all(int fd, const std::string& bytes)
{
    for (std::size_t done = 0; done < bytes.size();) {
        const auto written = ::write(fd, bytes.data() + done, bytes.size() - done);
        ASSERT_GT(written, 0);
        done += static_cast<std::size_t>(written);
    }
}

TEST(InputPipe, WhoseWriterIsLateIsReadWhole)
{
    TemporaryFolder folder;
    folder.write("s.TXT", FAULT_RUN_SKELETON);
    ASSERT_EQ(::mkfifo("o.TXT", 0600), 0);
    // Held for reading and writing, the pipe has a writer before the run
    // opens it: the run's reads wait for bytes instead of meeting the end.
    const int held = ::open("o.TXT", O_RDWR);
    ASSERT_GE(held, 0);
    update::Run run({ "s.TXT", "o.TXT", "n.TXT" });
    CapturedErrors errors;
    OpenWatch watch("o.TXT");
    std::thread late_writer([&] {
        watch.wait();
        // Time for the run's first read to find the pipe empty.
        std::this_thread::sleep_for(100ms);
        write_all(held, FAULT_RUN_OLD);
        ::close(held);
    });

    run.MISE_A_JOUR({});
    late_writer.join();

    EXPECT_EQ(errors.messages(), std::vector<std::string>());
    EXPECT_EQ(folder.read("n.TXT"), FAULT_RUN_OUTPUT);
}

TEST(OutputPipe, ReadSlowlyGetsAllOfANewFileLongerThanThePipeHolds)
{
    // 4000 pairs, some 160 000 bytes of new file: more than the 64 KiB a
    // pipe holds.
    std::string skeleton, old_translation, expected;
    for (int k = 1; k <= 4000; ++k) {
        const auto wording = "Wording number " + std::to_string(k);
        const auto translation = "Traduction num\xE9ro " + std::to_string(k);
        skeleton += wording + "\r\n\r\n";
        old_translation += wording + "\r\n" + translation + "\r\n";
        expected += wording + "\r\n" + translation + "\r\n";
    }
    TemporaryFolder folder;
    folder.write("s.TXT", skeleton);
    folder.write("o.TXT", old_translation);
    ASSERT_EQ(::mkfifo("n.TXT", 0600), 0);
    // A reader before the run, as opening a pipe for writing needs, which
    // then waits for the bytes.
    const int reader = ::open("n.TXT", O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(::fcntl(reader, F_SETFL, ::fcntl(reader, F_GETFL) & ~O_NONBLOCK), 0);
    update::Run run({ "s.TXT", "o.TXT", "n.TXT" });
    CapturedErrors errors;
    OpenWatch watch("n.TXT");
    std::string received;
    std::thread slow_reader([&] {
        watch.wait();
        // Time for the run to fill the pipe; then small reads, one at a
        // time, to the end the run's close gives.
        std::this_thread::sleep_for(100ms);
        char buffer[1024];
        for (ssize_t count; (count = ::read(reader, buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(count));
        ::close(reader);
    });

    run.MISE_A_JOUR({});
    slow_reader.join();

    EXPECT_EQ(errors.messages(), std::vector<std::string>());
    EXPECT_EQ(received.size(), expected.size());
    EXPECT_TRUE(received == expected) << "the bytes read differ from the new file's";
}

}
