/*
 * Draws tab-separated lines in columns and answers which row and column lie under a point. Stops
 * are kept in dialog units and turned into pixels from the list's font whenever they are needed,
 * so drawing, hit testing and headings follow a font change together. The delegate lets the style
 * paint the row without its text, then places each field itself at the positions from fieldStarts.
 * Both the delegate and the heading read the stops from the list they are given.
 */
#include "ui/widgets/TabStopList.h"

#include "platform/qt/QtText.h"

#include <QPainter>

#include <algorithm>

namespace {
constexpr int kDefaultStepUnits = 32; // a tab past the last stop advances 32 dialog units
}

// With stops {40, 100} and step 32, four fields start at 0, 40, 100 and 132: the last has no stop,
// so it lies (3 - 2) steps after 100. A step below 1 counts as 1, which keeps the extra fields
// moving right.
std::vector<int> fieldStarts(int count, const std::vector<int>& stops, int step)
{
    std::vector<int> starts;
    const int stopCount = static_cast<int>(stops.size());
    const int last = stops.empty() ? 0 : stops.back();
    for (int k = 0; k < count; ++k) {
        if (k == 0)
            starts.push_back(0);
        else if (k - 1 < stopCount)
            starts.push_back(stops[k - 1]);
        else
            starts.push_back(last + (k - stopCount) * std::max(step, 1));
    }
    return starts;
}

// The stops must ascend for the binary search. With stops {40, 100}, x = 39 gives column 0, x = 40
// gives 1 and x = 100 gives 2; a negative x gives 0.
int columnOfX(int x, const std::vector<int>& stops)
{
    return static_cast<int>(std::upper_bound(stops.begin(), stops.end(), x) - stops.begin());
}

TabStopList::TabStopList(QWidget* parent) : SelectionList(parent)
{
    setItemDelegate(new TabStopDelegate(this));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void TabStopList::setTabStops(const std::vector<int>& dialogUnits)
{
    m_stops = dialogUnits;
    viewport()->update();
}

int TabStopList::dialogUnitsToPixels(int units) const
{
    // The dialog base unit: the average width of the Latin letters of the list's font.
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The 52 letters divided by 26 give twice the average width, and adding 1 before halving
    // rounds it. If they measure 520 pixels, that is (20 + 1) / 2 = 10, and 32 units become 32 *
    // 10 / 4 = 80 pixels.
    const int average = (fontMetrics().horizontalAdvance(letters) / 26 + 1) / 2;
    return units * average / 4;
}

std::vector<int> TabStopList::tabStopPixels() const
{
    std::vector<int> px;
    for (const int units : m_stops)
        px.push_back(dialogUnitsToPixels(units));
    return px;
}

void TabStopList::addLine(const std::string& text, int itemData)
{
    auto* item = new QListWidgetItem(toQt(text));
    item->setData(Qt::UserRole, itemData);
    addItem(item);
}

int TabStopList::lineData(int row) const
{
    const QListWidgetItem* it = item(row);
    // A row that does not exist gives 0, the same as a line added without data.
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

int TabStopList::rowAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    return index.isValid() ? index.row() : -1;
}

int TabStopList::columnAt(const QPoint& point) const
{
    // The stops count from the text origin, so the margin is taken off first.
    return columnOfX(point.x() - kTextMargin, tabStopPixels());
}

void TabStopList::setHoverRow(int row)
{
    if (row == m_hoverRow)
        return;
    const int old = m_hoverRow;
    m_hoverRow = row;
    // The old row must lose its frame and the new one gain it; -1 has no item and is skipped.
    for (const int r : {old, row})
        if (QListWidgetItem* it = item(r))
            viewport()->update(visualItemRect(it));
}

TabStopDelegate::TabStopDelegate(TabStopList* list) : QStyledItemDelegate(list), m_list(list) {}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem opt(option);
    initStyleOption(&opt, index);
    const QStringList fields = opt.text.split(QLatin1Char('\t'));
    // Without text the style paints only the row's background and selection; otherwise the raw
    // line would show beneath the columns.
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    if (style)
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const int count = static_cast<int>(fields.size());
    const auto starts =
        fieldStarts(count, m_list->tabStopPixels(), m_list->dialogUnitsToPixels(kDefaultStepUnits));
    const int gap = opt.fontMetrics.averageCharWidth() / 2;

    painter->save();
    const bool selected = opt.state & QStyle::State_Selected;
    painter->setPen(
        opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    for (int i = 0; i < count; ++i) {
        const int left = opt.rect.left() + TabStopList::kTextMargin + starts[i];
        const int right = i + 1 < count ? opt.rect.left() + TabStopList::kTextMargin + starts[i + 1] - gap
                                        : opt.rect.right();
        // Stops closer together than the gap leave no room for the field, so it is skipped.
        if (right <= left)
            continue;
        const QRect r(left, opt.rect.top(), right - left, opt.rect.height());
        const QString text = opt.fontMetrics.elidedText(fields[i], Qt::ElideRight, r.width());
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    if (index.row() == m_list->hoverRow()) {
        painter->setPen(Qt::black);
        painter->setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so it is
        // shrunk to stay inside the row.
        painter->drawRect(opt.rect.adjusted(0, 0, -1, -1));
    }
    painter->restore();
}

QSize TabStopDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 4));
    return size;
}

TabStopHeading::TabStopHeading(TabStopList* list, const std::vector<std::string>& headings, QWidget* parent)
    : QWidget(parent), m_list(list)
{
    for (const auto& h : headings)
        m_headings << toQt(h);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize TabStopHeading::sizeHint() const
{
    return {200, fontMetrics().height() + 4};
}

void TabStopHeading::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const auto stops = m_list->tabStopPixels();
    // Aligned with the text of the list's items.
    const QWidget* top = window();
    // Heading and viewport are separate widgets, so both left edges are measured in their common
    // window; the difference moves the list's text origin into heading coordinates.
    const int origin = m_list->viewport()->mapTo(top, QPoint(0, 0)).x() - mapTo(top, QPoint(0, 0)).x() +
                       TabStopList::kTextMargin;
    for (int i = 0; i < m_headings.size(); ++i) {
        // Headings beyond the last stop are dropped, unlike fields, which continue in steps.
        const int start = i == 0 ? 0 : (i - 1 < static_cast<int>(stops.size()) ? stops[i - 1] : -1);
        if (start < 0)
            break;
        painter.drawText(QRect(origin + start, 0, width(), height()), Qt::AlignLeft | Qt::AlignBottom,
                         m_headings[i]);
    }
}
