#pragma once

#include "files/folder.h"

#include <windows.h>

#include "update/run_hooks.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class StatusArea;
class WindowFonts;

// The main window on Windows, on the platform's own controls: the four
// commands, the help memo, the version label and the in-progress label,
// with the status area below. While it lives it is the core's error box and
// in-progress indicator. It follows the screen's density: every place and
// font is scaled by its dots per inch over 96, and again when Windows says
// the density changed.
class TForm1 {
public:
    explicit TForm1(files::Folder work_folder = {});
    ~TForm1();
    TForm1(const TForm1&) = delete;
    TForm1& operator=(const TForm1&) = delete;

    void show(int how);
    // Closing the window then ends the message loop of the thread.
    void end_program_when_closed() { m_ends_program = true; }

    HWND handle() const { return m_form; }
    // The control of that name, or nullptr.
    HWND control(std::string_view name) const;
    HWND status_line(int k) const;
    HWND status_tooltip() const;
    int dpi() const { return m_dpi; }

    // On shows En_Cours and paints it at once, since the run keeps the
    // thread until it ends; off hides it.
    void set_in_progress(bool in_progress);

    // Each runs the update with its own row of the command table and
    // returns when the run has ended.
    void Vantor_updatingClick();
    void Quorila_updatingClick();
    void MIS_A_JOUR_VANTORClick();
    void Mise_a_jour_QuorilaClick();

private:
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    void make_controls();
    void take_density(int dpi);
    void place_growing_controls();
    SIZE outer_size_of(SIZE client) const;
    LRESULT label_colours(HDC context, HWND label);
    void clicked(int id);
    void run_command_of(std::string_view control);

    HWND m_form = nullptr;
    // In the order of ui::controls().
    std::vector<HWND> m_controls;
    std::unique_ptr<WindowFonts> m_fonts;
    std::unique_ptr<StatusArea> m_status;
    // What the window gives each run: its boxes, its label En_Cours.
    update::RunHooks m_hooks;
    // The folder the window works in.
    files::Folder m_work_folder;
    HBRUSH m_red;
    HBRUSH m_yellow;
    int m_dpi = 96;
    bool m_ends_program = false;
    // The folder the window works in, as Windows shows it.
    std::string m_shown_folder;
};

}
