// Renders the window into PNG files for the documentation: as it opens,
// then after one run of a command in the current folder. Meant for the
// offscreen platform, which needs no display.

#include "text/error_box.h"
#include "ui/FICHE_PRINCIPALE_UPDATING.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>

#include <iostream>

namespace {

bool save(ui::TForm1& form, const char* name)
{
    QApplication::processEvents();
    if (form.grab().save(QString::fromLocal8Bit(name), "PNG"))
        return true;
    std::cerr << "cannot write " << name << "\n";
    return false;
}

}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::cerr << "Usage: quorila-vantor-updating-screenshot AT_START.png AFTER_RUN.png [CONTROL]\n";
        return 2;
    }
    ui::TForm1 Form1;
    Form1.show();
    if (!save(Form1, argv[1]))
        return 1;

    // A box would wait for a click that never comes: say it and go on.
    int boxes = 0;
    Form1.show_errors_in([&boxes](const std::string& message) {
        std::cerr << message << "\n";
        ++boxes;
    });
    const QString control = QString::fromLocal8Bit(argc == 4 ? argv[3] : "Vantor_updating");
    auto* button = Form1.findChild<QPushButton*>(control);
    if (!button) {
        std::cerr << "no button " << control.toStdString() << "\n";
        return 2;
    }
    button->click();
    if (!save(Form1, argv[2]))
        return 1;
    return boxes == 0 ? 0 : 1;
}
