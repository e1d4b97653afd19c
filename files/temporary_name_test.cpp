// Temporary names beside a file: recognisable, and within the system's
// limit on a name whatever the file's own length.

#include "files/temporary_name.h"

#include "files/file_replacement.h"
#include "testing/captured_errors.h"
#include "testing/listed_pieces.h"
#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The limit is on one name and not on the path, so the folder must not be counted: "folder/" with
// a full name is 7 + 255 = 262 bytes and still fits.
std::string last_part(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

TEST(TemporaryName, IsTheNameAndARandomEndWithinTheLimit)
{
    const std::string e_acute = "\xC3\xA9";
    // The ending takes 10 bytes, so 255 - 10 = 245 bytes of the name can stay. After 244 x's the
    // cut at 245 falls on the second byte of é and moves back to 244; after 243, é ends exactly at
    // 245 and stays.
    const struct {
        std::string path;
        std::string kept; // the part of the path the name begins with
    } cases[] = {
        { "out.TXT", "out.TXT" },
        { "folder/out.TXT", "folder/out.TXT" },
        { std::string(245, 'x'), std::string(245, 'x') },
        { std::string(246, 'x'), std::string(245, 'x') },
        { "folder/" + std::string(255, 'x'), "folder/" + std::string(245, 'x') },
        // Never half a character: é is cut whole.
        { std::string(244, 'x') + e_acute + "y", std::string(244, 'x') },
        { std::string(243, 'x') + e_acute + "y", std::string(243, 'x') + e_acute },
    };
    for (const auto& c : cases) {
        const auto name = files::temporary_name_for(c.path);
        EXPECT_TRUE(name.starts_with(c.kept + ".tmp")) << name;
        EXPECT_EQ(name.size(), c.kept.size() + 10) << name;
        EXPECT_LE(last_part(name).size(), files::NAME_LIMIT) << name;
    }
    // Only the six random characters can tell these two names apart; they would agree by chance
    // once in 62^6, about 57 billion.
    EXPECT_NE(files::temporary_name_for("out.TXT"), files::temporary_name_for("out.TXT"));
}

TEST(TemporaryName, AFileOfTheLongestNameIsReplaced)
{
#ifdef _WIN32
    GTEST_SKIP() << "a whole path of more than 260 characters needs long paths enabled on Windows";
#endif
    // Both names fit the limit, but ten more bytes would not: 246 + 10 = 256. Replacing them needs
    // a shortened temporary name.
    for (const std::size_t length : { 246u, 255u }) {
        testing_support::TemporaryFolder folder;
        const std::string name(length, 'n');
        folder.write(name, "earlier");
        testing_support::CapturedErrors errors;
        text::Text kept_as;
        EXPECT_EQ(files::replace_whole_file(files::Folder(), 
                      name, testing_support::ListedPieces({ "new" }), files::EarlierFile::Replaced, kept_as),
            text::SUCCESS);
        EXPECT_EQ(errors.messages(), std::vector<std::string> {});
        EXPECT_EQ(folder.read(name), "new");
        // One name alone shows that the temporary file was not left behind.
        EXPECT_EQ(folder.names(), std::vector<std::string> { name });
    }
}

}
