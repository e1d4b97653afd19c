/*
 * Checks how accented file names are turned into their Windows-1252 bytes, and when a run reads an
 * input under that second spelling. The first test calls the conversion alone. The others, left
 * out on Windows, write files under one spelling or the other in a temporary folder, then run the
 * update or read one input and compare the new file or the messages with what is expected.
 */
#include "update/legacy_spelling.h"

#include "testing/captured_errors.h"
#include "testing/failure_reasons.h"
#include "testing/temporary_folder.h"
#include "update/command_table.h"
#include "update/run_names.h"
#include "update/update_run.h"

#include <gtest/gtest.h>

namespace {

using testing_support::NOT_FOUND;
using testing_support::CapturedErrors;
using testing_support::TemporaryFolder;

// The skeleton and new names of this row must hold a letter that the two spellings write
// differently: otherwise both spellings would name one file.
const update::CommandRow& french_row = update::COMMAND_TABLE[2];
const std::string skeleton_name(french_row.skeleton);
const std::string old_name(french_row.old_translation);
const std::string new_name(french_row.new_translation);

TEST(WindowsSpelling, TurnsTheCedillaIntoOneByte)
{
    // The two UTF-8 bytes of ç, C3 A7, become the one byte E7. The literal is split there because
    // a hex escape takes in every hex digit after it, here the a of ais.
    EXPECT_EQ(update::windows_1252_spelling("Vantor_français.TXT"), "Vantor_fran\xE7" "ais.TXT");
    EXPECT_EQ(update::windows_1252_spelling("plain.TXT"), "plain.TXT");
    // C3 opens a two-byte sequence that is cut short here: text that is not whole UTF-8 comes back
    // unchanged.
    EXPECT_EQ(update::windows_1252_spelling("\xC3"), "\xC3");
    // The code page's own bytes 0x80 to 0x9F, as the report writes names:
    // the euro sign has one, the control U+0081 and the arrow none.
    EXPECT_EQ(update::windows_1252_spelling("\xE2\x82\xAC \xC5\x92.TXT"), "\x80 \x8C.TXT");
    EXPECT_EQ(update::windows_1252_spelling("\xC2\x81|\xE2\x86\x92"), "\xC2\x81|\xE2\x86\x92");
}

// Only Linux has a second spelling: a Windows name is UTF-16, and the byte
// 0xE7 alone spells no name there.
#ifndef _WIN32
TEST(WindowsSpelling, FilesCopiedFromWindowsAreReadUnderTheirOwnSpelling)
{
    TemporaryFolder folder;
    folder.write(update::windows_1252_spelling(skeleton_name), "A\r\n\r\n");
    folder.write(update::windows_1252_spelling(old_name), "A\r\nUn\r\n");
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(french_row));
    run.MISE_A_JOUR({});
    EXPECT_TRUE(errors.messages().empty());
    EXPECT_EQ(folder.read(new_name), "A\r\nUn\r\n");
    // The new file takes the UTF-8 name even when both inputs were found under the other one.
    EXPECT_FALSE(folder.exists(update::windows_1252_spelling(new_name)));
}

TEST(WindowsSpelling, TheUtf8SpellingWinsWhenBothExist)
{
    TemporaryFolder folder;
    folder.write(skeleton_name, "A\r\n\r\n");
    // B stands in this skeleton only: were it the one read, the new file would hold B and Deux.
    folder.write(update::windows_1252_spelling(skeleton_name), "B\r\n\r\n");
    folder.write(old_name, "A\r\nUn\r\nB\r\nDeux\r\n");
    CapturedErrors errors;
    update::Run run(update::inputs_of_command(french_row));
    run.MISE_A_JOUR({});
    EXPECT_EQ(folder.read(new_name), "A\r\nUn\r\n");
}

TEST(WindowsSpelling, MessagesNameTheUtf8Spelling)
{
    TemporaryFolder folder;
    // The length of 4 keeps the zero byte, at which a string made from the bare literal would end.
    folder.write(update::windows_1252_spelling(skeleton_name), std::string("A\r\n\0", 4));
    CapturedErrors errors;
    text::InputText text;
    EXPECT_EQ(update::read_run_input(files::Folder(), skeleton_name, text).flag, 1);
    ASSERT_EQ(errors.messages().size(), 1u);
    EXPECT_EQ(errors.messages()[0],
        "Le fichier " + skeleton_name + " contient un octet nul : ce n'est pas un fichier texte 8 bits.");
}

TEST(WindowsSpelling, OtherNamesAreTakenAsTheyAre)
{
    TemporaryFolder folder;
    // Only the Windows spelling exists on disk, and it is not tried for this name, so the read
    // fails.
    folder.write(update::windows_1252_spelling("mine_ç.TXT"), "A");
    CapturedErrors errors;
    text::InputText text;
    EXPECT_EQ(update::read_run_input(files::Folder(), "mine_ç.TXT", text).flag, 1);
    EXPECT_EQ(errors.messages(),
        std::vector<std::string> { "Impossible d'ouvrir le fichier mine_ç.TXT en lecture." + NOT_FOUND });
}
#endif

}
