#include "ui/status_area.h"

#include "ui/status_texts.h"

#include <QFontMetrics>
#include <QLabel>

namespace ui {

namespace {

constexpr int MARGIN = 2;

}

StatusArea::StatusArea(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusArea"));
    for (int k = 0; k < 2; ++k) {
        m_lines[k] = new QLabel(this);
        m_lines[k]->setObjectName(QStringLiteral("StatusLine%1").arg(k + 1));
        m_lines[k]->setTextFormat(Qt::PlainText);
        m_lines[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    place_lines();
}

int StatusArea::height_for(const QFont& font)
{
    return 2 * QFontMetrics(font).height() + 2 * MARGIN;
}

void StatusArea::show_lines(const StatusLines& lines)
{
    m_texts[0] = QString::fromStdString(lines.first);
    m_texts[1] = QString::fromStdString(lines.second);
    setToolTip(m_texts[1].isEmpty() ? m_texts[0] : m_texts[0] + QLatin1Char('\n') + m_texts[1]);
    place_lines();
}

void StatusArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place_lines();
}

void StatusArea::place_lines()
{
    const QFontMetrics metrics(font());
    const int width = qMax(0, this->width() - 2 * MARGIN);
    for (int k = 0; k < 2; ++k) {
        m_lines[k]->setGeometry(MARGIN, MARGIN + k * metrics.height(), width, metrics.height());
        m_lines[k]->setText(metrics.elidedText(m_texts[k], Qt::ElideMiddle, width));
    }
}

}
