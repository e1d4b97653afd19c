#pragma once

#include <QWidget>

#include <string_view>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ui {

// The main window: the four commands, the help memo, the version label and
// the in-progress label. A plain widget rather than a dialog, so that no
// button is a default one and Esc does not close it. While it lives it is
// the core's error box and in-progress indicator.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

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
    void run_command_of(std::string_view control);

    QLabel* En_Cours;
    QLabel* Label4;
    QPushButton* Vantor_updating;
    QPushButton* Quorila_updating;
    QPushButton* MIS_A_JOUR_VANTOR;
    QPushButton* Mise_a_jour_Quorila;
    QPlainTextEdit* Aide;
};

}
