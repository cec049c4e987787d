/*
 * Hands its painting to a callback and turns left presses into a signal; until a painter is set it
 * draws nothing.
 */
#include "ui/schedule/CSummaryGrid.h"

#include <QMouseEvent>
#include <QPainter>

CSummaryGrid::CSummaryGrid(QWidget* parent) : QPushButton(parent)
{
    setFlat(true);
    setAutoDefault(false); // Enter belongs to the view button and the sheet's OK
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CSummaryGrid::paintEvent(QPaintEvent* event)
{
    if (event->region().isEmpty() || !m_painter)
        return;
    QPainter painter(this);
    m_painter(painter, rect());
}

// The base class is not called, so a mouse press neither sinks the button nor leads to clicked().
void CSummaryGrid::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit pressedAt(event->position().toPoint());
    event->accept();
}
