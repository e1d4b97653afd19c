#include "ui/error_box_dialog.h"

#include "window/window_texts.h"

#include <QMessageBox>

namespace ui {

void show_error_box(QWidget* parent, const std::string& message)
{
    QMessageBox box(QMessageBox::Critical, QString::fromUtf8(ERROR_BOX_TITLE.data(), static_cast<qsizetype>(ERROR_BOX_TITLE.size())),
        QString::fromStdString(message), QMessageBox::Ok, parent);
    // File names are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}
