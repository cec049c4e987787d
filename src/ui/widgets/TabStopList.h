#pragma once
// The list of the schedule pages and pickers: each line is tab-separated columns drawn at the
// list's tab stops (field k from stop k - 1 on), and any point of the list maps to its (row, column). Base of
// CClickListBox and CTipListBox; also the column headings drawn at the same stops.
#include "ui/widgets/SelectionList.h"

#include <QStyledItemDelegate>

#include <string>
#include <vector>

// Where each of `count` fields of a tab-separated line starts: field 0 at 0, field k at stop k - 1,
// fields past the last stop every `step` pixels after it. A field is cut where the next begins,
// so every column stays under its heading.
std::vector<int> fieldStarts(int count, const std::vector<int>& stops, int step);
// Column under x: 0 before the first stop, k from the k-th stop on.
int columnOfX(int x, const std::vector<int>& stops);

class TabStopList : public SelectionList
{
    Q_OBJECT
  public:
    static constexpr int kTextMargin = 3; // pixels between an item's left edge and its text

    explicit TabStopList(QWidget* parent = nullptr);

    // Stops in dialog units (a quarter of the average character width), ascending.
    void setTabStops(const std::vector<int>& dialogUnits);
    const std::vector<int>& tabStops() const { return m_stops; }
    // The stops in pixels from the text origin, for the list's font.
    std::vector<int> tabStopPixels() const;
    int dialogUnitsToPixels(int units) const;

    // Adds a Windows-1252 line with its item data (Qt::UserRole).
    void addLine(const std::string& text, int itemData = 0);
    int lineData(int row) const;

    // Row under a point of the list's viewport (-1 under the last row) and column under it.
    int rowAt(const QPoint& point) const;
    int columnAt(const QPoint& point) const;

    // The row outlined as the hover frame, -1 for none.
    int hoverRow() const { return m_hoverRow; }

  protected:
    void setHoverRow(int row);

  private:
    std::vector<int> m_stops;
    int m_hoverRow = -1;
};

// Draws the fields of a line at the stops of its TabStopList and the hover frame around a row.
class TabStopDelegate : public QStyledItemDelegate
{
    Q_OBJECT
  public:
    explicit TabStopDelegate(TabStopList* list);
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    TabStopList* m_list;
};

// Column headings over a TabStopList, heading k drawn where column k begins.
class TabStopHeading : public QWidget
{
    Q_OBJECT
  public:
    TabStopHeading(TabStopList* list, const std::vector<std::string>& headings, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    TabStopList* m_list;
    QStringList m_headings;
};
