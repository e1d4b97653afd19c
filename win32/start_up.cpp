#include "win32/start_up.h"

#include "win32/FICHE_PRINCIPALE_UPDATING.h"
#include "win32/error_box.h"
#include "window/work_folder.h"

#include <windows.h>

#include <commctrl.h>

namespace ui {

namespace {

constexpr int EXIT_USAGE = 2;

// A window program has no console to say it in: a box does.
int usage_failure(const std::string& message)
{
    show_error_box(nullptr, message);
    return EXIT_USAGE;
}

}

int start_up(const std::vector<std::string>& arguments, int how)
{
    INITCOMMONCONTROLSEX classes { sizeof classes, ICC_STANDARD_CLASSES | ICC_BAR_CLASSES };
    ::InitCommonControlsEx(&classes);

    if (arguments.size() > 1)
        return usage_failure("only one folder can be given");
    files::Folder work_folder;
    if (arguments.size() == 1)
        if (const auto failure = open_work_folder(arguments[0], work_folder))
            return usage_failure(*failure);

    TForm1 Form1(work_folder);
    Form1.end_program_when_closed();
    Form1.show(how);
    MSG message {};
    while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tab and the arrows move between the controls, as in a dialog.
        if (::IsDialogMessageW(Form1.handle(), &message))
            continue;
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}

}
