/*
 * Passes every mouse release to the base list, then for the left button stores the point before
 * emitting clicked, so a slot can read it.
 */
#include "ui/widgets/CClickListBox.h"

#include <QMouseEvent>

void CClickListBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    const bool left = event->button() == Qt::LeftButton;
    TabStopList::mouseReleaseEvent(event);
    if (!left)
        return;
    m_lastPosition = at;
    emit clicked(rowAt(at), columnAt(at));
}
