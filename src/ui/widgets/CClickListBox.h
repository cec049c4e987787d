#pragma once
// A tab-stop list that reports where the left mouse button was released: the row and the column
// under the point (after the list's own handling of the release, so the selection is current).
// Connect with qOverload<int, int>(&CClickListBox::clicked): the view's clicked(QModelIndex)
// keeps its meaning.
#include "ui/widgets/TabStopList.h"

class CClickListBox : public TabStopList
{
    Q_OBJECT
  public:
    using TabStopList::TabStopList;
    // Where the last release happened, in the list's viewport.
    QPoint lastPosition() const { return m_lastPosition; }

  signals:
    // row -1: released below the last row.
    void clicked(int row, int column);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    QPoint m_lastPosition;
};
