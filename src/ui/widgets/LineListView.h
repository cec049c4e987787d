#pragma once
// A flat, single-choice list of Windows-1252 text lines, each with one int of item data; the
// tab-separated parts of a line show as columns. Made for long lists: setLines is one model reset
// and a line is converted to Unicode only when it is painted.
#include <QTreeView>

#include <string>
#include <vector>

class LineListModel;

class LineListView : public QTreeView
{
    Q_OBJECT
  public:
    explicit LineListView(int columns, QWidget* parent = nullptr);

    // Column heads and widths in pixels; with no heads the header is hidden.
    void setHeads(const QStringList& heads);
    void setColumnWidths(const QList<int>& widths);
    // Replaces every line; `values` holds the item data, one per line. Nothing stays selected.
    void setLines(std::vector<std::string> texts, std::vector<int> values);

    int count() const;
    const std::string& line(int row) const; // empty past the end
    int itemData(int row) const;            // -1 past the end
    const std::vector<std::string>& lines() const;
    // -1 when nothing is selected.
    int currentRow() const;
    // Selects `row` and scrolls it into view; -1 clears the selection.
    void setCurrentRow(int row);
    // Scrolls so that `row` is the first visible line.
    void scrollToTop(int row);

  signals:
    // The selected row after the user or the program changed the selection; -1 for none.
    // Replacing the lines says nothing. The focus alone never selects (nor makes a row current).
    void currentRowChanged(int row);
    void rowDoubleClicked(int row);

  protected:
    void focusInEvent(QFocusEvent* event) override;
    // A click below the last line keeps the selection.
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

  private:
    LineListModel* m_model;
};
