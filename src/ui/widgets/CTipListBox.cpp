#include "ui/widgets/CTipListBox.h"

#include <QKeyEvent>
#include <QMouseEvent>

CTipListBox::CTipListBox(QWidget* parent) : TabStopList(parent)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true); // moves without a button reach the list
}

void CTipListBox::setColumnGrid(QSize cell)
{
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setGridSize(cell);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded); // columns past the width are there too
}

// Qt follows the selection of a Space with a type-ahead search for " ", which the talk lines
// ("  12") all match: the focus would move on to the next line, and in a multiple choice list that
// line would be toggled too.
void CTipListBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->modifiers() != Qt::NoModifier) {
        TabStopList::keyPressEvent(event);
        return;
    }
    const QModelIndex current = currentIndex();
    if (current.isValid())
        selectionModel()->select(current, selectionCommand(current, event));
    event->accept();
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
