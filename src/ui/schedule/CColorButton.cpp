/*
 * Paints a flat legend button itself, looking up its palette colour at each repaint.
 */
#include "ui/schedule/CColorButton.h"

#include "rules/SummaryRules.h"

#include <QPainter>

CColorButton::CColorButton(const QString& text, int colour, QWidget* parent)
    : QPushButton(text, parent), m_colour(colour)
{
    setAutoDefault(false);
    setFocusPolicy(Qt::NoFocus); // a legend, nothing to press
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const Rgb c = paletteColour(m_colour);
    painter.setPen(Qt::black);
    painter.setBrush(QColor(c.r, c.g, c.b));
    // An outline drawn with a one-pixel pen extends one pixel past the rectangle's size, so an
    // 80-pixel-wide button needs width 79 to keep its right edge visible.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.drawText(rect(), Qt::AlignCenter, text());
}
