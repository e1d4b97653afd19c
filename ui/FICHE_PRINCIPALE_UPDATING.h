#pragma once

#include "files/folder.h"
#include "update/run_hooks.h"

#include <QWidget>

#include <memory>
#include <utility>
#include <string>
#include <string_view>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {

class StatusArea;

// The main window: the four commands, the help memo, the version label and
// the in-progress label. A plain widget rather than a dialog, so that no
// button is a default one and Esc does not close it. While it lives it is
// the core's error box and in-progress indicator. Below the controls, a
// status area says which folder the window works in and what the last run
// did.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr, files::Folder work_folder = {});
    ~TForm1() override;

    // On shows En_Cours and paints it at once, since the run keeps the
    // thread until it ends; off hides it.
    void set_in_progress(bool in_progress);

    // Where the runs of this window show their messages from now on, in
    // place of its modal boxes: for a program that takes pictures of the
    // window with nobody there to close a box.
    void show_errors_in(text::ErrorBox box) { m_hooks.error_box = std::move(box); }

    // Each runs the update with its own row of the command table and
    // returns when the run has ended.
    void Vantor_updatingClick();
    void Quorila_updatingClick();
    void MIS_A_JOUR_VANTORClick();
    void Mise_a_jour_QuorilaClick();

protected:
    // The memo and the status area take what the window gains; the buttons
    // and labels keep their places and sizes.
    void resizeEvent(QResizeEvent* event) override;

private:
    void place_growing_controls();
    void run_command_of(std::string_view control);

    QLabel* En_Cours;
    QLabel* Label4;
    QPushButton* Vantor_updating;
    QPushButton* Quorila_updating;
    QPushButton* MIS_A_JOUR_VANTOR;
    QPushButton* Mise_a_jour_Quorila;
    QPlainTextEdit* Aide;
    StatusArea* m_status;
    // The folder the window works in, and as it is shown: "~" for home.
    files::Folder m_work_folder;
    std::string m_shown_folder;
    // What the window gives each run: its boxes, its label En_Cours.
    update::RunHooks m_hooks;
};

}
