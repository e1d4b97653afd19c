// The benchmark tools' file writing: the whole file replaced, or a line
// naming the program and the file when it cannot be written.

#include "bench/written_file.h"

#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testing_support::TemporaryFolder;

TEST(WrittenFile, ReplacesALongerEarlierFileWhole)
{
    TemporaryFolder folder;
    folder.write("out.txt", "a longer earlier content");
    EXPECT_TRUE(bench::write_file(folder.path() / "out.txt", std::string("new\0bytes", 9), "tool"));
    EXPECT_EQ(folder.read("out.txt"), std::string("new\0bytes", 9));
}

TEST(WrittenFile, FailureIsSaidAfterTheProgramsName)
{
    TemporaryFolder folder;
    testing::internal::CaptureStderr();
    const bool written = bench::write_file(folder.path() / "absent" / "out.txt", "bytes", "tool");
    const auto said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(written);
    EXPECT_TRUE(said.starts_with("tool: cannot write ")) << said;
    EXPECT_NE(said.find("out.txt"), std::string::npos) << said;
    EXPECT_FALSE(folder.exists("absent"));
}

}
