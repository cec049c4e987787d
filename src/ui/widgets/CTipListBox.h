#pragma once
// A tab-stop list that follows the mouse: after the first move over it (which only starts the
// tracking) every move reports the row and column under the mouse and outlines the row under it;
// leaving the list removes the frame and reports left(). Space chooses (or, in a multiple choice
// list, toggles) the line that has the focus and nothing else.
#include "ui/widgets/TabStopList.h"

class CTipListBox : public TabStopList
{
    Q_OBJECT
  public:
    explicit CTipListBox(QWidget* parent = nullptr);
    bool tracking() const { return m_tracking; }
    // Lays the lines out as a grid of `cell`-sized items in columns, top to bottom, that run to the
    // right as far as the lines need, with a scroll bar when they run past the list's width.
    void setColumnGrid(QSize cell);

  signals:
    void hovered(int row, int column);
    void left();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;

  private:
    void leave();

    bool m_tracking = false;
};
