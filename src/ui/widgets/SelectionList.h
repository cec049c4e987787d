#pragma once
// The base of the program's list boxes, where only a selected line counts as chosen. Qt makes the
// first row current (unselected) when a list without a current row gets the focus; here the focus
// makes no row current, currentRow() and currentItem() name the selected line, and
// selectedRowChanged reports every change of the selection. A click below the last line keeps the
// selection (Qt would clear it and leave the row current); removing the selected line leaves none
// (Qt would select a neighbour).
#include <QListWidget>

#include <functional>
#include <string>
#include <vector>

// A press or release of the mouse into the empty area below a view's lines (which changes no
// selection here: the line chosen stays chosen).
bool isClickBelowTheLines(const QModelIndex& index, const QEvent* event);

// Runs a view's own focus-in handling (`baseFocusIn`) without the current row Qt gives a view that
// has none: that row is no choice of the user. The arrow keys then start at the first line.
void focusInChoosingNothing(QAbstractItemView& view, const std::function<void()>& baseFocusIn);

class SelectionList : public QListWidget
{
    Q_OBJECT
  public:
    explicit SelectionList(QWidget* parent = nullptr);

    // The selected row, -1 when none. Hides QListWidget's, whose current row may be unselected.
    int currentRow() const;
    QListWidgetItem* currentItem() const;
    // Shows `lines` (Windows-1252) with line `selected` chosen. They replace the lines shown only
    // when they differ: a click on a line leads here, and must not delete the line under the mouse
    // while the list still handles the click.
    void showLines(const std::vector<std::string>& lines, int selected);

  signals:
    // The selected row after the user or the program changed the selection; -1 for none (also
    // when clearing the list or removing the line took the selection away).
    void selectedRowChanged(int row);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    // With no row current the arrows start at the first line, and End goes to the last one (Qt
    // would start every move at the first line).
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) override;
};
