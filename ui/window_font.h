#pragma once

#include <QFont>
#include <QStringList>

namespace ui {

// The families tried for the window's font, best first.
const QStringList& window_font_families();

// The window's regular font: the first installed family of the list at
// 11 pixels.
QFont window_font();

}
