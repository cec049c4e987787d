/*
 * Keeps the list's current row and its selection from drifting apart. Changes of the selection
 * model come out as selectedRowChanged, carrying the row currentRow() works out, while the
 * overrides step in where Qt would select or deselect a line unasked. The two free functions take
 * plain views and events, so they need no SelectionList.
 */
#include "ui/widgets/SelectionList.h"

#include "platform/qt/QtText.h"

#include <QEvent>
#include <QSignalBlocker>

SelectionList::SelectionList(QWidget* parent) : QListWidget(parent)
{
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit selectedRowChanged(currentRow()); });
}

int SelectionList::currentRow() const
{
    // The current row wins when it is selected; otherwise the first selected index counts. With
    // row 4 current but unselected and row 2 selected, the result is 2.
    const QItemSelectionModel* model = selectionModel();
    const QModelIndex current = model->currentIndex();
    if (current.isValid() && model->isSelected(current))
        return current.row();
    const QModelIndexList selected = model->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

QListWidgetItem* SelectionList::currentItem() const
{
    // With nothing selected this asks for item(-1), which is null, so callers must check.
    return item(currentRow());
}

void SelectionList::focusInEvent(QFocusEvent* event)
{
    // The base handler is protected, so it goes in as a lambda for the free function to call.
    focusInChoosingNothing(*this, [&] { QListWidget::focusInEvent(event); });
}

QItemSelectionModel::SelectionFlags SelectionList::selectionCommand(const QModelIndex& index,
                                                                    const QEvent* event) const
{
    return isClickBelowTheLines(index, event) ? QItemSelectionModel::NoUpdate
                                              : QListWidget::selectionCommand(index, event);
}

QModelIndex SelectionList::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action == MoveEnd && !currentIndex().isValid() && count() > 0)
        return model()->index(count() - 1, 0);
    return QListWidget::moveCursor(action, modifiers);
}

void SelectionList::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end)
{
    // Must run before the base call, which looks at the current row. Removing rows 2 to 4 with row
    // 3 selected clears first, and selectedRowChanged(-1) goes out while the rows still exist.
    const int row = currentRow();
    if (row >= start && row <= end)
        selectionModel()->clear(); // else Qt would pick the next line as the selection
    QListWidget::rowsAboutToBeRemoved(parent, start, end);
}

bool isClickBelowTheLines(const QModelIndex& index, const QEvent* event)
{
    return !index.isValid() && event &&
           (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease);
}

void focusInChoosingNothing(QAbstractItemView& view, const std::function<void()>& baseFocusIn)
{
    if (view.currentIndex().isValid()) {
        baseFocusIn();
        return;
    }
    QItemSelectionModel* model = view.selectionModel();
    const QSignalBlocker quiet(model); // the row comes and goes unseen
    baseFocusIn();
    // Still under the blocker, so this reset is as silent as the row's arrival; NoUpdate leaves
    // the selection alone.
    model->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
}

void SelectionList::showLines(const std::vector<std::string>& lines, int selected)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts << toQt(line);
    QStringList shown;
    for (int row = 0; row < count(); ++row)
        shown << item(row)->text();
    if (texts != shown) {
        clear();
        addItems(texts);
    }
    // Showing the same lines with the same row chosen changes nothing and so emits nothing.
    if (!texts.isEmpty() && currentRow() != selected)
        setCurrentRow(selected);
}
