/*
 * A repeating 5 ms timer looks for an active modal message box, records its properties, runs the
 * optional hook, then closes it.
 */
#include "ui/message_box_watcher.h"

#include <QApplication>
#include <QPushButton>

namespace ui_testing {

MessageBoxWatcher::MessageBoxWatcher()
{
    // The box's own event loop runs the timer while the code under test
    // waits for it.
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, &MessageBoxWatcher::close_open_box);
    m_timer.start();
}

QStringList MessageBoxWatcher::texts() const
{
    QStringList texts;
    for (const auto& box : m_seen)
        texts << box.text;
    return texts;
}

void MessageBoxWatcher::close_open_box()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible())
        return;
    // Noted before the hook runs, so the entry shows the box as its caller set it up.
    m_seen.push_back({ box->text(), box->icon(), box->standardButtons(), box->textFormat(),
        box->windowModality() == Qt::ApplicationModal });
    if (on_box)
        on_box(*box);
    // A box without OK is rejected, or its caller would go on waiting.
    if (auto* ok = box->button(QMessageBox::Ok))
        ok->click();
    else
        box->reject();
}

}
