// The window on Windows as a user meets it, in this process: clicks on its
// buttons, real files in a temporary folder, the error boxes found while
// they are open, read and closed, the status lines, and every control's
// place, text and font at the screen's density and after a change of it.
// Needs a display; QV_TEST_DPI names the density the display was set to
// (96 without it).

#include "testing/button_rows.h"
#include "testing/failure_reasons.h"
#include "testing/scripted_file_layer.h"
#include "testing/temporary_folder.h"
#include "text/utf8_path.h"
#include "win32/FICHE_PRINCIPALE_UPDATING.h"
#include "win32/start_up.h"
#include "win32/wide_text.h"
#include "window/form_layout.h"
#include "window/help_text.h"
#include "window/middle_elision.h"
#include "window/window_texts.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using testing_support::FIGURES;
using testing_support::SKELETON;
using testing_support::STOPPED;
using testing_support::ScriptedFileLayer;
using testing_support::TemporaryFolder;
using testing_support::new_file_for;
using testing_support::old_file_for;
using testing_support::too_many_lines;
using testing_support::write_every_row_input;
using testing_support::written_files;
using ui::TForm1;

namespace {

const auto& ROWS = testing_support::BUTTON_ROWS;

int expected_dpi()
{
    const char* asked = std::getenv("QV_TEST_DPI");
    return asked ? std::atoi(asked) : ui::DESIGN_DPI;
}

std::string text_of(HWND window)
{
    // One more than the length, for the NUL that GetWindowTextW writes; the resize then cuts the
    // text to what was copied. "abc" takes a buffer of 4 and ends with 3. The watcher's thread
    // calls this too, while the box's own thread answers from its message loop.
    std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return ui::utf8_from_wide(text);
}

std::wstring class_of(HWND window)
{
    // A longer class name is cut at 63 characters, far beyond the names compared here.
    wchar_t name[64] {};
    ::GetClassNameW(window, name, 64);
    return name;
}

// A control's place in its parent's client area.
ui::Rect place_of(HWND control)
{
    // MapWindowPoints reads the rectangle as two points, its top left and bottom right corners,
    // hence the count of 2.
    RECT rect {};
    ::GetWindowRect(control, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
    return { rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top };
}

LOGFONTW font_of(HWND control)
{
    LOGFONTW font {};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font);
    return font;
}

int line_height_of(HWND control)
{
    auto* context = ::GetDC(control);
    // Text is measured in the font selected into the context, so the control's font goes in first
    // and the previous one is put back before the context is released.
    auto* previous = ::SelectObject(context, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics {};
    ::GetTextMetricsW(context, &metrics);
    ::SelectObject(context, previous);
    ::ReleaseDC(control, context);
    return metrics.tmHeight;
}

void handle_pending_messages()
{
    MSG message {};
    // Empties the queue and returns at once when nothing is left, where GetMessageW would wait for
    // the next message.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// What a box showed while it was open.
struct SeenBox {
    std::string caption;
    std::vector<std::string> texts; // of its static children with text
    bool error_icon = false;
    std::vector<int> buttons; // their ids
    bool owned_by_the_window = false;
    bool owner_disabled = false; // modal: the window takes no input
    // Whether the label En_Cours was visible while the box was open.
    bool in_progress_shown = false;
};

// Looks for boxes from a thread of its own while the window's thread waits
// in one; notes what each shows and closes it with
// its OK button.
class BoxWatcher {
public:
    BoxWatcher(HWND form, HWND in_progress)
        : m_form(form)
        , m_in_progress(in_progress)
        , m_thread([this] { watch(); })
    {
    }
    ~BoxWatcher()
    {
        // The thread looks at the flag between searches, so a box it has already found is still
        // noted and closed before the join returns.
        m_stop = true;
        m_thread.join();
    }
    BoxWatcher(const BoxWatcher&) = delete;
    BoxWatcher& operator=(const BoxWatcher&) = delete;

    std::vector<SeenBox> seen()
    {
        // The watcher may be adding a box at this moment, so the caller gets a copy made under the
        // lock.
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }

    std::vector<std::string> texts()
    {
        // A box without text still gives an entry, an empty one, so the number of entries is the
        // number of boxes.
        std::vector<std::string> all;
        for (const auto& box : seen())
            all.push_back(box.texts.empty() ? std::string() : box.texts.front());
        return all;
    }

private:
    struct Search {
        HWND found = nullptr;
    };

    // Any box of this process: one that the window does not own is caught
    // too, instead of waiting for ever.
    static BOOL CALLBACK look_at(HWND window, LPARAM search_address)
    {
        auto& search = *reinterpret_cast<Search*>(search_address);
        DWORD process = 0;
        ::GetWindowThreadProcessId(window, &process);
        // "#32770" is the window class of Windows's dialogs, message boxes among them. A box that
        // is not visible yet is left for the next search. Returning FALSE ends the enumeration at
        // the first one found.
        if (process == ::GetCurrentProcessId() && class_of(window) == L"#32770" && ::IsWindowVisible(window)) {
            search.found = window;
            return FALSE;
        }
        return TRUE;
    }

    static BOOL CALLBACK note_child(HWND child, LPARAM box_address)
    {
        auto& box = *reinterpret_cast<SeenBox*>(box_address);
        const auto kind = class_of(child);
        if (kind == L"Static") {
            // The icon and the message are both static controls, told apart by their style. The
            // system's icons are shared, so loading the error icon again gives the same handle and
            // the two can be compared.
            if ((::GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON)
                box.error_icon = reinterpret_cast<HICON>(::SendMessageW(child, STM_GETICON, 0, 0))
                    == ::LoadIconW(nullptr, IDI_ERROR);
            else if (const auto text = text_of(child); !text.empty())
                box.texts.push_back(text);
        } else if (kind == L"Button") {
            box.buttons.push_back(::GetDlgCtrlID(child));
        }
        return TRUE;
    }

    void watch()
    {
        // One round finds a box, notes it, presses its OK button and waits for it to go. The
        // window's thread is inside the box all this time, so nothing but this thread would close
        // it.
        while (!m_stop) {
            Search search;
            ::EnumWindows(look_at, reinterpret_cast<LPARAM>(&search));
            if (!search.found) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                continue;
            }
            SeenBox box;
            box.caption = text_of(search.found);
            ::EnumChildWindows(search.found, note_child, reinterpret_cast<LPARAM>(&box));
            // Owner, enabled state and label are read before OK is pressed, because they change
            // once the box closes.
            box.owned_by_the_window = ::GetWindow(search.found, GW_OWNER) == m_form;
            box.owner_disabled = !::IsWindowEnabled(m_form);
            box.in_progress_shown = ::IsWindowVisible(m_in_progress);
            {
                // The box is stored before its button is pressed. The click under test returns
                // only after the box has closed, so the entry is there when the test reads it.
                const std::lock_guard lock(m_mutex);
                m_seen.push_back(box);
            }
            ::PostMessageW(search.found, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                reinterpret_cast<LPARAM>(::GetDlgItem(search.found, IDOK)));
            // Waits up to 500 times 10 milliseconds, 5 seconds, for the box to disappear.
            // Searching again sooner could find the same box and note it twice.
            for (int wait = 0; wait < 500 && ::IsWindow(search.found); ++wait)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    HWND m_form;
    HWND m_in_progress;
    std::atomic<bool> m_stop { false };
    std::mutex m_mutex;
    std::vector<SeenBox> m_seen;
    // Declared last, so it is initialised last: the thread starts when the flag, the mutex and the
    // list it uses already exist.
    std::thread m_thread;
};

// Gives each test a temporary folder, a window opened on it and a watcher for its boxes. The tests
// act on the window through control and click, then read files, status lines and boxes.
class WindowFace : public testing::Test {
protected:
    void SetUp() override
    {
        // The window works in the folder that is current when it opens, so the temporary folder
        // has to come first.
        folder = std::make_unique<TemporaryFolder>();
        open_window();
    }

    void TearDown() override
    {
        // The reverse of the making: the watcher uses the form's handles, and the form works in
        // the folder.
        boxes.reset();
        form.reset();
        folder.reset();
    }

    void open_window()
    {
        // Also replaces a window that is already open. The old watcher goes first, as it holds
        // handles of the old form, and the new one starts with an empty list of boxes.
        boxes.reset();
        // The new form is built before the old one is destroyed, so for a moment two windows of
        // the class exist. Closing the old one posts no quit message, as end_program_when_closed
        // was not called.
        form = std::make_unique<TForm1>();
        form->show(SW_SHOWNORMAL);
        handle_pending_messages();
        boxes = std::make_unique<BoxWatcher>(form->handle(), control("En_Cours"));
    }

    HWND control(const char* name)
    {
        auto* found = form->control(name);
        // A misspelt name stops the test here instead of sending messages to a null window.
        if (!found)
            throw std::logic_error(std::string("no control ") + name);
        return found;
    }

    // As a click of the mouse gives it: pressed and released on the button.
    void click(const char* name)
    {
        ::SendMessageW(control(name), BM_CLICK, 0, 0);
        // The click itself returns when the run has ended; this handles what was posted meanwhile,
        // such as repaints.
        handle_pending_messages();
    }

    std::string tooltip_text()
    {
        wchar_t text[2048] {};
        TOOLINFOW tool {};
        tool.cbSize = sizeof tool;
        tool.hwnd = form->handle();
        // Form and id must be those StatusArea gave its tool, or the tooltip would find no text to
        // return.
        tool.uId = 1;
        tool.lpszText = text;
        ::SendMessageW(form->status_tooltip(), TTM_GETTEXTW, 2048, reinterpret_cast<LPARAM>(&tool));
        return ui::utf8_from_wide(text);
    }

    // A line shown whole, or both its ends around the ellipsis, within its
    // control's width.
    void expect_status_line(int k, const std::string& whole)
    {
        const auto shown = text_of(form->status_line(k));
        // Only the two ends can be compared when a line was cut. If "abcdefgh" is shown as "ab",
        // the ellipsis and "gh", the whole must start with "ab" and end with "gh".
        const auto cut = shown.find(ui::ELLIPSIS);
        if (cut == std::string::npos) {
            EXPECT_EQ(shown, whole);
        } else {
            EXPECT_TRUE(whole.starts_with(shown.substr(0, cut))) << shown;
            EXPECT_TRUE(whole.ends_with(shown.substr(cut + ui::ELLIPSIS.size()))) << shown;
        }
    }

    std::string shown_folder()
    {
        // Worked out from the current folder and not asked of the window, so that it can stand as
        // the expected value.
        return text::utf8_from_path(std::filesystem::current_path().lexically_normal().make_preferred());
    }

    std::unique_ptr<TemporaryFolder> folder;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<BoxWatcher> boxes;
};

// The four from SkeletonMissing to SkeletonTooLong are made by changing the input files, the last
// two by a scripted file layer.
enum class Failure { None, SkeletonMissing, OldMissing, OldEmpty, SkeletonTooLong, WriteFails, CreateFails };

struct Case {
    // Becomes part of the test's name, so it holds only letters, digits and underscores.
    const char* name;
    int row;
    Failure failure;
    // The first text of each box expected, in the order they open; empty for a run that succeeds.
    std::vector<std::string> boxes;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    // Four runs that succeed, one for each row, and the six failures below make ten cases.
    for (int row = 0; row < 4; ++row)
        all.push_back({ ROWS[row].control, row, Failure::None, {} });
    const auto& english = ROWS[0];
    const auto& french = ROWS[2];
    // A missing file brings two boxes, first the failed opening and then the absence of the file.
    all.push_back({ "skeleton_missing", 0, Failure::SkeletonMissing,
        { "Impossible d'ouvrir le fichier " + english.skeleton + " en lecture." + testing_support::NOT_FOUND,
            "No presence of the file / Pas de pr\xC3\xA9sence du fichier " + english.skeleton } });
    all.push_back({ "French_old_file_missing", 2, Failure::OldMissing,
        { "Impossible d'ouvrir le fichier " + french.old_translation + " en lecture." + testing_support::NOT_FOUND,
            "No presence of the file / Pas de pr\xC3\xA9sence du fichier " + french.old_translation } });
    all.push_back({ "old_file_empty", 0, Failure::OldEmpty,
        { "Interpretable file empty / Fichier interpr\xC3\xA9table vide \xE2\x80\x94 " + english.old_translation } });
    all.push_back({ "range_failure", 1, Failure::SkeletonTooLong,
        { "More than 100000 lines in the file / Plus de 100000 lignes dans le fichier " + ROWS[1].skeleton } });
    all.push_back({ "writing_fails", 0, Failure::WriteFails, { testing_support::SHORT_WRITE_FULL } });
    // The literal is split after \xA9 because the c that follows is a hexadecimal digit and would
    // be read as part of the escape.
    all.push_back({ "creating_fails", 3, Failure::CreateFails,
        { "Impossible d'ouvrir le fichier " + ROWS[3].new_translation + " en \xC3\xA9" "criture."
            + testing_support::FAILING_DISK } });
    return all;
}

class WindowCommands : public WindowFace, public testing::WithParamInterface<Case> { };

// Each button writes exactly its own files; each failure shows its boxes,
// owned by the window, with their texts; the in-progress label is shown
// and painted before the writing and hidden after; the status lines say
// what the run did.
TEST_P(WindowCommands, ClickWritesItsFilesOrShowsItsBoxes)
{
    const auto& c = GetParam();
    const auto& chosen = ROWS[c.row];
    // The inputs of all rows are there, so a button that took another row's files would succeed
    // and be caught by the check of the written files.
    write_every_row_input(*folder);
    if (c.failure == Failure::SkeletonMissing)
        std::filesystem::remove(folder->path() / text::path_from_utf8(chosen.skeleton));
    if (c.failure == Failure::OldMissing)
        std::filesystem::remove(folder->path() / text::path_from_utf8(chosen.old_translation));
    if (c.failure == Failure::OldEmpty)
        folder->write(chosen.old_translation, "");
    if (c.failure == Failure::SkeletonTooLong)
        folder->write(chosen.skeleton, too_many_lines());
    ScriptedFileLayer layer;
    // The layer fails the operation on this row's new file, so the inputs stay good and the run
    // gets as far as the writing.
    if (c.failure == Failure::WriteFails)
        layer.add({ chosen.new_translation, ScriptedFileLayer::Operation::Write, 0 });
    if (c.failure == Failure::CreateFails)
        layer.add({ chosen.new_translation, ScriptedFileLayer::Operation::CreateNew, 0 });
    auto* en_cours = control("En_Cours");
    std::vector<std::pair<bool, bool>> at_writing; // shown, painted
    // The status lines, cleared when the run starts and painted so at once.
    std::vector<std::pair<std::string, bool>> status_at_first_read;
    // Called from within the run, which lets the test look at the window at moments when no
    // message loop is running.
    layer.on_call = [&](ScriptedFileLayer::Operation operation, const std::string& name) {
        // GetUpdateRect returns zero when nothing is left to paint, so its negation means that the
        // label has been painted.
        if (operation == ScriptedFileLayer::Operation::CreateNew && name.starts_with(chosen.new_translation + ".tmp"))
            at_writing.emplace_back(::IsWindowVisible(en_cours), !::GetUpdateRect(en_cours, nullptr, FALSE));
        // Only the first reading is noted; the list is no longer empty for the later ones.
        if (operation == ScriptedFileLayer::Operation::OpenForReading && status_at_first_read.empty()) {
            auto* line = form->status_line(0);
            status_at_first_read.emplace_back(text_of(line), !::GetUpdateRect(line, nullptr, FALSE));
        }
    };

    click(chosen.control);

    // One entry, with an empty text already painted: the lines of the run before are cleared
    // before the first file is opened.
    EXPECT_EQ(status_at_first_read, (std::vector<std::pair<std::string, bool>> { { "", true } }));
    EXPECT_EQ(boxes->texts(), c.boxes);
    // The runs that get as far as writing. The other failures stop while the inputs are read,
    // before En_Cours is shown.
    const bool merged = c.failure == Failure::None || c.failure == Failure::WriteFails
        || c.failure == Failure::CreateFails;
    // A successful run has no box and skips this loop; the comparison of the texts above has
    // already fixed the number of boxes.
    for (const auto& box : boxes->seen()) {
        EXPECT_EQ(box.caption, ui::ERROR_BOX_TITLE);
        EXPECT_EQ(box.texts.size(), 1u);
        EXPECT_TRUE(box.error_icon);
        EXPECT_EQ(box.buttons, std::vector<int> { IDOK });
        EXPECT_TRUE(box.owned_by_the_window);
        EXPECT_TRUE(box.owner_disabled);
        EXPECT_EQ(box.in_progress_shown, merged);
    }
    // One new file is created in a run, and the callback sees the attempt even where it is made to
    // fail.
    if (merged)
        EXPECT_EQ(at_writing, (std::vector<std::pair<bool, bool>> { { true, true } }));
    else
        EXPECT_TRUE(at_writing.empty());
    EXPECT_FALSE(::IsWindowVisible(en_cours));
    // A run that fails leaves neither a new file nor a report, also when it fails while writing.
    const auto expected_files = c.failure == Failure::None
        ? std::vector<std::string> { chosen.new_translation, chosen.report }
        : std::vector<std::string> {};
    EXPECT_EQ(written_files(*folder), expected_files);
    if (c.failure == Failure::None) {
        EXPECT_EQ(folder->read(chosen.new_translation), new_file_for(chosen));
        const auto files = "New file / Nouveau fichier : " + chosen.new_translation + " - Report / Rapport : " + chosen.report;
        expect_status_line(0, FIGURES);
        expect_status_line(1, files);
        EXPECT_EQ(text_of(form->status_line(2)), "");
        // The third line is empty, so the tooltip has two lines and no line feed at its end.
        EXPECT_EQ(tooltip_text(), FIGURES + "\n" + files);
    } else {
        // Every stop has shown a box, whose first words stay in sight.
        ASSERT_FALSE(c.boxes.empty());
        const auto folder_line = "Folder / Dossier : " + shown_folder();
        // Where two boxes opened, the status line keeps the text of the first.
        expect_status_line(0, STOPPED + c.boxes.front());
        expect_status_line(1, folder_line);
        EXPECT_EQ(tooltip_text(), STOPPED + c.boxes.front() + "\n" + folder_line);
    }
    // The window goes on running: the next click, on good files, writes.
    EXPECT_TRUE(::IsWindow(form->handle()));
}

INSTANTIATE_TEST_SUITE_P(Clicks, WindowCommands, testing::ValuesIn(cases()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowFace, GoesOnAfterARangeFailure)
{
    const auto& row = ROWS[1];
    write_every_row_input(*folder);
    folder->write(row.skeleton, too_many_lines());
    click(row.control);
    // Asserted, so that the count after the second click is known to start from one box.
    ASSERT_EQ(boxes->texts().size(), 1u);

    folder->write(row.skeleton, SKELETON);
    click(row.control);

    // The watcher keeps its boxes for as long as it lives, so a count still at 1 means that the
    // second click showed none.
    EXPECT_EQ(boxes->texts().size(), 1u);
    EXPECT_EQ(folder->read(row.new_translation), new_file_for(row));
}

// A window program has no console: what is wrong with its arguments is said
// in a box, and it ends without opening the window.
TEST_F(WindowFace, StartUpRefusesWhatItCannotWorkIn)
{
    // Taken beforehand to check that a refused argument leaves the current folder as it was.
    const auto root = std::filesystem::current_path();
    struct Refused {
        std::vector<std::string> arguments;
        std::string said;
    };
    // Only the beginning of a text is compared, since the reason given by the system follows the
    // folder's name.
    const Refused refused[] = {
        { { "absent" }, "cannot open the folder absent: " },
        { { ".", "." }, "only one folder can be given" },
    };
    std::size_t seen = 0;
    for (const auto& r : refused) {
        // These boxes have no owner, and the call returns only because the watcher closes boxes of
        // the whole process. The expected 2 is EXIT_USAGE; start_up returns it before it creates a
        // window or enters its message loop.
        EXPECT_EQ(ui::start_up(r.arguments, SW_HIDE), 2);
        const auto texts = boxes->texts();
        // One more box for each refusal, so 1 and then 2. Asserted because back() needs a list
        // that is not empty.
        ASSERT_EQ(texts.size(), ++seen);
        EXPECT_TRUE(texts.back().starts_with(r.said)) << texts.back();
        EXPECT_EQ(std::filesystem::current_path(), root);
    }
}

// The program's resources, which the tests' program carries too: the icon
// on the window, and the version as Explorer reads it.
TEST_F(WindowFace, CarriesItsIconAndVersion)
{
    EXPECT_NE(::GetClassLongPtrW(form->handle(), GCLP_HICON), 0);
    EXPECT_NE(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1)), nullptr);
    auto* found = ::FindResourceW(nullptr, MAKEINTRESOURCEW(VS_VERSION_INFO), MAKEINTRESOURCEW(16));
    ASSERT_NE(found, nullptr);
    const auto* bytes = static_cast<const wchar_t*>(::LockResource(::LoadResource(nullptr, found)));
    // The resource is read as UTF-16 units, so its size in bytes is divided by the size of one.
    const std::wstring version(bytes, ::SizeofResource(nullptr, found) / sizeof(wchar_t));
    // Each text is sought with the NUL that ends it, so that "1.0.0" is not found in the mere
    // beginning of the longer version text.
    for (const wchar_t* text : { L"ProductName", L"Quorila and Vantor updating", L"FileVersion", L"1.0.0",
             L"1.0.0 (Version : 20/02/2014)" })
        EXPECT_NE(version.find(std::wstring(text) + L'\0'), std::wstring::npos) << ui::utf8_from_wide(text);
    // The fixed part follows the key and its NUL, on a 32-bit boundary.
    auto at = (version.find(L"VS_VERSION_INFO") + 16) * sizeof(wchar_t);
    // Rounds up to a multiple of 4. With the key at unit 3, its 15 letters and the NUL end at unit
    // 19, byte 38, and the fixed part starts at byte 40.
    at = (at + 3) & ~std::size_t(3);
    const auto* fixed = reinterpret_cast<const VS_FIXEDFILEINFO*>(reinterpret_cast<const char*>(bytes) + at);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The upper half holds the first number of the version and the lower half the second: 1 and 0.
    EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
    EXPECT_EQ(fixed->dwFileVersionLS, 0u);
}

// At start: the caption with the folder as Windows shows it, the folder in
// the status area, and the in-progress label hidden.
TEST_F(WindowFace, OpensOnItsFolder)
{
    const auto folder_line = "Folder / Dossier : " + shown_folder();
    EXPECT_EQ(text_of(form->handle()), std::string(ui::CAPTION) + " - " + shown_folder());
    // The path library also accepts forward slashes, so this checks that the window's form of the
    // path has none, and the next check that it begins with a drive letter.
    EXPECT_EQ(shown_folder().find('/'), std::string::npos);
    EXPECT_EQ(shown_folder()[1], ':');
    expect_status_line(0, folder_line);
    EXPECT_EQ(text_of(form->status_line(1)), "");
    EXPECT_EQ(text_of(form->status_line(2)), "");
    // Only the first line has text at start, so the tooltip is that line alone.
    EXPECT_EQ(tooltip_text(), folder_line);
    EXPECT_FALSE(::IsWindowVisible(control("En_Cours")));
}

// A folder whose name no 8-bit code page spells: shown in the caption,
// and its files read and written.
TEST_F(WindowFace, WorksInAFolderOfAnyName)
{
    // The pieces are split where the next letter, e or b, is a hexadecimal digit and would
    // lengthen the escape before it.
    const std::string name = "Donn\xC3\xA9"
                             "es\\\xC3\x9C"
                             "bersetzungen\\\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E";
    std::filesystem::create_directories(text::path_from_utf8(name));
    // The fixture's window was opened on the outer folder. A window takes its folder when it is
    // made, so a second one is opened after the change.
    std::filesystem::current_path(text::path_from_utf8(name));
    open_window();
    const auto& row = ROWS[3];
    // The helper's names start from the temporary folder, not from the current one, so the inner
    // folder is part of them.
    folder->write(name + "\\" + row.skeleton, SKELETON);
    folder->write(name + "\\" + row.old_translation, old_file_for(row));

    click(row.control);

    EXPECT_TRUE(text_of(form->handle()).ends_with(" - " + text::utf8_from_path(folder->path()) + "\\" + name));
    EXPECT_EQ(boxes->texts(), std::vector<std::string> {});
    EXPECT_EQ(folder->read(name + "\\" + row.new_translation), new_file_for(row));
}

// Every control stands on its place scaled to the density, with its text
// and its font; the window opens at its place with the client area of the
// window and the status area.
void expect_layout(TForm1& form, int dpi)
{
    for (const auto& described : ui::controls()) {
        SCOPED_TRACE(std::string(described.name));
        auto* control = form.control(described.name);
        EXPECT_EQ(place_of(control), ui::scaled(described.place, dpi));
        // The memo holds the help text instead of its caption, with CR LF, which an edit control
        // needs to break a line.
        EXPECT_EQ(text_of(control), described.kind == ui::ControlKind::Memo ? ui::help_text("\r\n") : described.caption);
        const auto font = font_of(control);
        // A negative height asks for the height of the characters without the leading above them:
        // -11 at 96 dots per inch, -22 at 192.
        EXPECT_EQ(font.lfHeight, -ui::scaled(11, dpi));
        EXPECT_EQ(font.lfWeight, described.bold ? FW_BOLD : FW_NORMAL);
        EXPECT_EQ(ui::utf8_from_wide(font.lfFaceName), "MS Sans Serif");
        const auto style = ::GetWindowLongW(control, GWL_STYLE);
        switch (described.kind) {
        case ui::ControlKind::Label:
            EXPECT_EQ(style & SS_NOPREFIX, SS_NOPREFIX);
            EXPECT_EQ(style & SS_TYPEMASK, SS_CENTER);
            EXPECT_EQ(style & WS_TABSTOP, 0);
            break;
        case ui::ControlKind::Button:
            EXPECT_EQ(style & BS_TYPEMASK, BS_PUSHBUTTON);
            EXPECT_EQ(style & WS_TABSTOP, WS_TABSTOP);
            break;
        case ui::ControlKind::Memo:
            EXPECT_EQ(style & (ES_MULTILINE | WS_VSCROLL), ES_MULTILINE | WS_VSCROLL);
            // Without horizontal scrolling the edit control wraps its lines, and without
            // ES_READONLY it can be typed into.
            EXPECT_EQ(style & (WS_HSCROLL | ES_AUTOHSCROLL | ES_READONLY), 0);
            break;
        }
    }
    // Measured on the control, as the expected layout depends on the height of the font Windows
    // really chose.
    const int line_height = line_height_of(form.status_line(0));
    RECT client {};
    ::GetClientRect(form.handle(), &client);
    const auto start = ui::client_size_at_start(line_height, dpi);
    EXPECT_EQ((ui::Size { client.right, client.bottom }), start);
    const auto places = ui::growing_places(start, line_height, dpi);
    for (int k = 0; k < static_cast<int>(ui::STATUS_LINE_COUNT); ++k) {
        // The lines' places are relative to the status area while place_of is relative to the
        // form, so the area's corner is added.
        auto line = places.status_lines[static_cast<std::size_t>(k)];
        line.left += places.status_area.left;
        line.top += places.status_area.top;
        EXPECT_EQ(place_of(form.status_line(k)), line);
    }
}

TEST_F(WindowFace, EveryControlOnItsPlaceAtTheScreensDensity)
{
    // Asserted first: at another density than expected, each place checked below would differ.
    ASSERT_EQ(form->dpi(), expected_dpi());
    expect_layout(*form, expected_dpi());
    RECT outer {};
    ::GetWindowRect(form->handle(), &outer);
    // The same pixels at every density, as the constructor uses OUTER_TOP_LEFT without scaling it.
    EXPECT_EQ(outer.left, 387);
    EXPECT_EQ(outer.top, 182);
    EXPECT_EQ(::GetClassLongPtrW(form->handle(), GCLP_HBRBACKGROUND), COLOR_BTNFACE + 1);
}

// Painted, not only set.
TEST_F(WindowFace, LabelsOnTheirColours)
{
    for (const auto& [name, colour] : { std::pair { "En_Cours", RGB(255, 0, 0) }, { "Label4", RGB(255, 255, 0) } }) {
        // As the label paints itself, into a bitmap of its size: the
        // corners are away from its text.
        auto* label = control(name);
        RECT room {};
        ::GetClientRect(label, &room);
        auto* screen = ::GetDC(label);
        auto* context = ::CreateCompatibleDC(screen);
        // Made from the screen's context: a bitmap compatible with a new memory context would be
        // monochrome and lose the colour.
        auto* bitmap = ::CreateCompatibleBitmap(screen, room.right, room.bottom);
        // The previous bitmap is kept because ours has to be taken out of the context before it
        // can be deleted.
        auto* previous = ::SelectObject(context, bitmap);
        ::SendMessageW(label, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(context), PRF_CLIENT | PRF_ERASEBKGND);
        EXPECT_EQ(::GetPixel(context, 0, 0), colour) << name;
        // The right and bottom edges lie just outside the area, so its last pixel is one less in
        // both directions.
        EXPECT_EQ(::GetPixel(context, room.right - 1, room.bottom - 1), colour) << name;
        ::SelectObject(context, previous);
        ::DeleteObject(bitmap);
        ::DeleteDC(context);
        ::ReleaseDC(label, screen);
    }
}

TEST_F(WindowFace, FollowsAChangeOfDensity)
{
    // Any density but the present one, so that the message always changes something.
    const int dpi = form->dpi() == 96 ? 144 : 96;
    // An estimate, as the new font does not exist yet: a height of 13 at 96 gives 13 * 144 / 96 =
    // 19 at 144. It only sizes the suggested frame; the checks at the end measure the real height.
    const auto start = ui::client_size_at_start(line_height_of(form->status_line(0)) * dpi / form->dpi(), dpi);
    // Within the screen, where Wine keeps the frame.
    RECT suggested { 10, 20, 10 + start.width + 24, 20 + start.height + 60 };

    ::SendMessageW(form->handle(), WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));

    RECT outer {};
    ::GetWindowRect(form->handle(), &outer);
    // The window must take the suggested frame exactly, without working out a size of its own.
    EXPECT_EQ(outer.left, suggested.left);
    EXPECT_EQ(outer.top, suggested.top);
    EXPECT_EQ(outer.right, suggested.right);
    EXPECT_EQ(outer.bottom, suggested.bottom);
    for (const auto& described : ui::controls()) {
        SCOPED_TRACE(std::string(described.name));
        auto* control = form->control(described.name);
        EXPECT_EQ(font_of(control).lfHeight, -ui::scaled(11, dpi));
        if (described.kind != ui::ControlKind::Memo) {
            EXPECT_EQ(place_of(control), ui::scaled(described.place, dpi));
        }
    }
    // The memo takes what the suggested frame gives beyond the window at
    // start.
    RECT client {};
    ::GetClientRect(form->handle(), &client);
    // Measured again, since the change of density gave the line another font.
    const int line_height = line_height_of(form->status_line(0));
    EXPECT_EQ(place_of(control("Aide")),
        ui::growing_places({ client.right, client.bottom }, line_height, dpi).aide);
}

// The memo and the status area take what the window gains; nothing else
// moves; the window cannot be made smaller than it opens.
TEST_F(WindowFace, GrowsAndKeepsItsSmallestSize)
{
    RECT outer {};
    ::GetWindowRect(form->handle(), &outer);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    // Starts at zero, so the smallest size found in it is the one the window's procedure filled
    // in.
    MINMAXINFO limits {};
    ::SendMessageW(form->handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, width);
    EXPECT_EQ(limits.ptMinTrackSize.y, height);
    const int dpi = form->dpi();
    const int line_height = line_height_of(form->status_line(0));

    ::SetWindowPos(form->handle(), nullptr, 0, 0, width + 100, height + 50, SWP_NOMOVE | SWP_NOZORDER);

    RECT client {};
    ::GetClientRect(form->handle(), &client);
    const auto start = ui::client_size_at_start(line_height, dpi);
    // The frame keeps its thickness, so the client area gains exactly the 100 and 50 given to the
    // outer size.
    EXPECT_EQ((ui::Size { client.right, client.bottom }), (ui::Size { start.width + 100, start.height + 50 }));
    const auto places = ui::growing_places({ client.right, client.bottom }, line_height, dpi);
    EXPECT_EQ(place_of(control("Aide")), places.aide);
    // The memo takes the whole gain in width: 664 at 96 dots per inch becomes 764.
    EXPECT_EQ(places.aide.width, ui::scaled(664, dpi) + 100);
    EXPECT_EQ(place_of(form->status_line(1)).top, places.status_area.top + places.status_lines[1].top);
    for (const auto& described : ui::controls()) {
        if (described.kind != ui::ControlKind::Memo) {
            EXPECT_EQ(place_of(form->control(described.name)), ui::scaled(described.place, dpi)) << described.name;
        }
    }

    ::SetWindowPos(form->handle(), nullptr, 0, 0, width - 100, height - 50, SWP_NOMOVE | SWP_NOZORDER);

    ::GetWindowRect(form->handle(), &outer);
    // Asked to be 100 by 50 smaller than at its opening, the window stops at its opening size, the
    // limit given in WM_GETMINMAXINFO.
    EXPECT_EQ(outer.right - outer.left, width);
    EXPECT_EQ(outer.bottom - outer.top, height);
}

// Tab goes through the memo and the buttons in the window's order, Esc
// closes nothing, and no button is the default one.
TEST_F(WindowFace, KeyboardOrder)
{
    ::SetForegroundWindow(form->handle());
    // show gives the memo the focus, and the order below is counted from there.
    ASSERT_EQ(::GetFocus(), control("Aide"));
    // Starts with the stop after the memo and ends with the memo, so the walk has to close its
    // circle and pass over the labels.
    const std::vector<std::string> order { "MIS_A_JOUR_VANTOR", "Mise_a_jour_Quorila", "Vantor_updating",
        "Quorila_updating", "Aide" };
    for (const auto& name : order) {
        MSG tab { ::GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {} };
        // Handed over as the loop in start_up does it. The message is built by hand, so the test
        // does not depend on real key presses.
        EXPECT_TRUE(::IsDialogMessageW(form->handle(), &tab));
        EXPECT_EQ(::GetFocus(), form->control(name)) << name;
    }
    // Tab has moved on from the memo without leaving a tab character in its text.
    EXPECT_EQ(text_of(control("Aide")).find('\t'), std::string::npos);
    for (const char* name : { "Aide", "Vantor_updating" }) {
        ::SetFocus(control(name));
        // Tried from the memo, which has to give the key up, and from a button. The command that
        // may result carries an id below those of the controls and is ignored.
        MSG escape { control(name), WM_KEYDOWN, VK_ESCAPE, 0, 0, {} };
        ::IsDialogMessageW(form->handle(), &escape);
        handle_pending_messages();
        EXPECT_TRUE(::IsWindow(form->handle())) << name;
    }
    MSG enter { control("Vantor_updating"), WM_KEYDOWN, VK_RETURN, 0, 0, {} };
    ::IsDialogMessageW(form->handle(), &enter);
    handle_pending_messages();
    EXPECT_TRUE(written_files(*folder).empty());
    // The folder holds no input files in this test, so a run started by Enter would have shown a
    // box.
    EXPECT_TRUE(boxes->texts().empty());
}

// What is typed into the memo changes nothing else and is not kept for
// the next window.
TEST_F(WindowFace, TypingIntoTheHelpChangesNothingElse)
{
    // With all inputs in place, a run started by mistake would write files and fail the check
    // below.
    write_every_row_input(*folder);
    auto* aide = control("Aide");
    // The carriage return and the space are keys that can press a button; in the memo they are
    // only text.
    for (const wchar_t typed : std::wstring(L"Skeleton_Vantor\r "))
        ::SendMessageW(aide, WM_CHAR, typed, 0);
    EXPECT_NE(text_of(aide).find("Skeleton_Vantor"), std::string::npos);
    EXPECT_TRUE(written_files(*folder).empty());
    EXPECT_TRUE(boxes->texts().empty());

    // A new window fills its memo from help_text again, so nothing of the typed text is left.
    open_window();
    EXPECT_EQ(text_of(control("Aide")), ui::help_text("\r\n"));
}

}

int main(int argc, char** argv)
{
    // Most tests build the form without start_up, so the common controls, the tooltip's class
    // among them, are registered here.
    INITCOMMONCONTROLSEX classes { sizeof classes, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES };
    ::InitCommonControlsEx(&classes);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
