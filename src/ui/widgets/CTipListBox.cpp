#include "ui/widgets/CTipListBox.h"

#include <QMouseEvent>

CTipListBox::CTipListBox(QWidget* parent) : TabStopList(parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true); // moves without a button reach the list
}

void CTipListBox::mouseMoveEvent(QMouseEvent* event)
{
    TabStopList::mouseMoveEvent(event);
    if (!m_tracking) {
        m_tracking = true; // the first move only starts the tracking
        return;
    }
    const QPoint at = event->position().toPoint();
    const int row = rowAt(at);
    setHoverRow(row);
    emit hovered(row, columnAt(at));
}

// The viewport receives the leave; the view does not see it as an event of its own.
bool CTipListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        leave();
    return TabStopList::viewportEvent(event);
}

void CTipListBox::leave()
{
    setHoverRow(-1);
    m_tracking = false;
    emit left();
}
