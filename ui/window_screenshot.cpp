// Renders the window as it opens into a PNG file, for the documentation.
// Meant for the offscreen platform, which needs no display.

#include "ui/FICHE_PRINCIPALE_UPDATING.h"

#include <QApplication>
#include <QPixmap>

#include <iostream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::cerr << "Usage: quorila-vantor-updating-screenshot OUTPUT.png\n";
        return 2;
    }
    ui::TForm1 Form1;
    Form1.show();
    if (!Form1.grab().save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
