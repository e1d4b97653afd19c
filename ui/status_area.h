#pragma once

#include "window/form_layout.h"

#include <QWidget>

#include <array>
#include <string>

class QLabel;

namespace ui {

struct StatusLines;

// Three lines across the foot of the window: the folder it works in, then
// what the last run did. A line too long for the width is elided in the
// middle, so that both the start and the end of a name stay readable; the
// whole of the lines is the tooltip. Its place is the window's to set.
class StatusArea : public QWidget {
    Q_OBJECT

public:
    explicit StatusArea(QWidget* parent);

    void show_lines(const StatusLines& lines);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place_lines();

    std::array<QLabel*, STATUS_LINE_COUNT> m_lines {};
    std::array<std::string, STATUS_LINE_COUNT> m_texts;
};

}
