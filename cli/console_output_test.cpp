// The command line in a real console, its screen read back: what a user
// sees in a Command Prompt, accents included. These tests need Wine's
// consoles, which need a display.
#include "cli/console_screen.h"

#include "testing/temporary_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using console_testing::OwnConsole;
using console_testing::screen_text;

const std::wstring PROGRAM = L"quorila-vantor-update.exe";

// A pair of files for the French-named Vantor command.
void write_vantor_fr(const testing_support::TemporaryFolder& folder, const std::string& in)
{
    folder.write(in + "Squelette_Vantor_fran\xc3\xa7" "ais_vers_autre_langue.TXT", "A\r\n\r\n");
    folder.write(in + "Vantor_fran\xc3\xa7" "ais_vers_autre_langue.TXT", "A\r\nB\r\n");
}

struct Case {
    const char* name;
    std::vector<std::wstring> arguments;
    bool with_files_in_a_folder;
    DWORD status;
    std::string shown;
};

const Case cases[] = {
    { "help on standard output", { L"--help" }, false, 0,
      "reads Squelette_Vantor_fran\xc3\xa7" "ais_vers_autre_langue.TXT" },
    { "an error on standard error", { L"vantor-fr" }, false, 1,
      "No presence of the file / Pas de pr\xc3\xa9sence du fichier Squelette_Vantor_fran\xc3\xa7"
      "ais_vers_autre_langue.TXT" },
    { "a folder named by its argument", { L"vantor-fr", L"dossier_\u00e9t\u00e9" }, true, 0,
      "dossier_\xc3\xa9t\xc3\xa9: 1 pairs written, 1 translations carried over, 0 to translate" },
    // Started with no argument in a console that another program shares, as
    // in a Command Prompt: the usage error, and no waiting.
    { "no argument in a shared console", {}, false, 2,
      "Try 'quorila-vantor-update --help' for more information." },
};

TEST(ConsoleOutput, ShowsAccentedTextAsWritten)
{
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TemporaryFolder folder;
        if (c.with_files_in_a_folder) {
            std::filesystem::create_directory(u8"dossier_été");
            write_vantor_fr(folder, "dossier_\xc3\xa9t\xc3\xa9/");
        }
        OwnConsole console;
        const auto started = console_testing::start_beside(PROGRAM, c.arguments, false);
        EXPECT_EQ(console_testing::exit_status(started.process, 60s), c.status);
        const auto screen = screen_text();
        EXPECT_NE(screen.find(c.shown), std::string::npos) << "the screen shows:\n" << screen;
    }
}

// As Explorer starts it on a double-click: a console of its own, no
// argument. It shows its help and stays until Enter is pressed. Reading its
// screen means joining its console, which it would then share: the screen
// is read only once something is on it, that is once it has looked; a look
// that came too early is tried again, later.
TEST(ConsoleOutput, StartedByADoubleClickShowsHelpUntilEnter)
{
    const std::string prompt = "Press Enter to close this window.";
    for (auto wait = 500ms; wait <= 16s; wait *= 2) {
        ::FreeConsole();
        const auto started = console_testing::start_beside(PROGRAM, {}, true);
        std::this_thread::sleep_for(wait);
        ASSERT_EQ(::WaitForSingleObject(started.process, 0), static_cast<DWORD>(WAIT_TIMEOUT))
            << "it ended without waiting for Enter";
        ASSERT_TRUE(::AttachConsole(started.id)) << "cannot join the program's console";
        std::string screen = screen_text();
        if (screen.empty()) {
            console_testing::exit_status(started.process, 0ms);
            continue;
        }
        for (int look = 0; look < 300 && screen.find(prompt) == std::string::npos; ++look) {
            std::this_thread::sleep_for(100ms);
            screen = screen_text();
        }
        ASSERT_NE(screen.find(prompt), std::string::npos) << "the screen shows:\n" << screen;
        EXPECT_NE(screen.find("reads Squelette_Vantor_fran\xc3\xa7" "ais_vers_autre_langue.TXT"), std::string::npos)
            << "the screen shows:\n"
            << screen;
        EXPECT_EQ(::WaitForSingleObject(started.process, 1000), static_cast<DWORD>(WAIT_TIMEOUT))
            << "it did not wait for Enter";
        console_testing::press_enter();
        EXPECT_EQ(console_testing::exit_status(started.process, 30s), 0u);
        ::FreeConsole();
        return;
    }
    FAIL() << "the program's console stayed empty";
}

}
