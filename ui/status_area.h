#pragma once

#include <QWidget>

class QLabel;

namespace ui {

struct StatusLines;

// Two lines across the foot of the window: the folder it works in, then
// what the last run did. A line too long for the width is elided in the
// middle, so that both the start and the end of a name stay readable; the
// whole of both lines is the tooltip.
class StatusArea : public QWidget {
    Q_OBJECT

public:
    explicit StatusArea(QWidget* parent);

    // Two lines of font with a margin above and below.
    static int height_for(const QFont& font);

    void show_lines(const StatusLines& lines);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place_lines();

    QLabel* m_lines[2];
    QString m_texts[2];
};

}
