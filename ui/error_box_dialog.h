#pragma once

#include <QWidget>

#include <string>

namespace ui {

// The error box of the window: a modal box with the critical icon, the
// message as plain text and a single OK button. Returns once it is closed.
void show_error_box(QWidget* parent, const std::string& message);

}
