#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>
#include <vector>

namespace ui_testing {

// Finds each message box while it is open, notes what it shows, and closes
// it with its OK button, so that a test can run code that waits on boxes.
class MessageBoxWatcher : public QObject {
public:
    struct SeenBox {
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format;
        bool application_modal;
    };

    MessageBoxWatcher();

    const std::vector<SeenBox>& seen() const { return m_seen; }
    QStringList texts() const;

    // Called with each box found, before it is closed.
    std::function<void(QMessageBox&)> on_box;

private:
    void close_open_box();

    QTimer m_timer;
    std::vector<SeenBox> m_seen;
};

}
