#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace ui_testing {

// The child of form of type Widget named name. A test cannot go on without
// it, so a missing one ends the test program, naming it.
template <typename Widget>
Widget* find_control(const QObject& form, const QString& name)
{
    auto* widget = form.findChild<Widget*>(name);
    if (!widget)
        qFatal("no control %s", qPrintable(name));
    return widget;
}

}
