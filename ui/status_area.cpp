/*
 * Shows the status lines in one label each, shortened to the width at hand. show_lines keeps the
 * whole texts, builds the tooltip from them and lays the labels out; a resize lays them out again
 * from the kept texts, so a wider window brings back what a narrow one cut.
 */
#include "ui/status_area.h"

#include "window/form_layout.h"
#include "window/middle_elision.h"
#include "window/status_texts.h"

#include <QFontMetrics>
#include <QLabel>

namespace ui {

StatusArea::StatusArea(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("StatusArea"));
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
        m_lines[k] = new QLabel(this);
        m_lines[k]->setObjectName(QStringLiteral("StatusLine%1").arg(k + 1));
        // Plain text, so that a < or & in a file name shows as it is.
        m_lines[k]->setTextFormat(Qt::PlainText);
        m_lines[k]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    place_lines();
}

void StatusArea::show_lines(const StatusLines& lines)
{
    m_texts = { lines.first, lines.second, lines.third };
    // The lines that say something, one under the other.
    std::string tooltip = m_texts[0];
    // Starts at 1 because the first text is already in, even when empty; empty later ones add no
    // blank line.
    for (std::size_t k = 1; k < m_texts.size(); ++k)
        if (!m_texts[k].empty())
            tooltip += "\n" + m_texts[k];
    setToolTip(QString::fromStdString(tooltip));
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
    const auto measure = [&metrics](std::string_view text) {
        return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    const auto places = status_line_places(width(), metrics.height(), DESIGN_DPI);
    for (std::size_t k = 0; k < m_lines.size(); ++k) {
        const auto& place = places[k];
        m_lines[k]->setGeometry(place.left, place.top, place.width, place.height);
        m_lines[k]->setText(QString::fromStdString(elided_in_the_middle(m_texts[k], place.width, measure)));
    }
}

}
