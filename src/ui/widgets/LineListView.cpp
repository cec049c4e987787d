/*
 * Shows tab-separated text lines as a table with one selectable row at a time. The view hands the
 * lines and their ints to LineListModel, which keeps them as raw strings and splits and converts a
 * single cell when the view asks for its text. Row lookups in the view go back to the model's
 * vectors, and changes in the selection model are passed on as currentRowChanged.
 */
#include "ui/widgets/LineListView.h"

#include "platform/qt/QtText.h"
#include "ui/widgets/SelectionList.h"

#include <QAbstractTableModel>
#include <QHeaderView>

#include <utility>

// The lines as a table: column c is the c-th tab-separated part (the last column takes the rest).
class LineListModel : public QAbstractTableModel
{
  public:
    explicit LineListModel(int columns, QObject* parent) : QAbstractTableModel(parent), m_columns(columns) {}

    void setHeads(const QStringList& heads) { m_heads = heads; }
    void setLines(std::vector<std::string> texts, std::vector<int> data)
    {
        beginResetModel();
        m_texts = std::move(texts);
        m_data = std::move(data);
        // Keeps both vectors the same length: lines without a value get -1, and surplus values are
        // dropped.
        m_data.resize(m_texts.size(), -1);
        endResetModel();
    }
    const std::vector<std::string>& texts() const { return m_texts; }
    int itemData(int row) const
    {
        return row >= 0 && row < static_cast<int>(m_data.size()) ? m_data[row] : -1;
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent is a line, and lines have no children; this keeps the tree view flat.
        return parent.isValid() ? 0 : static_cast<int>(m_texts.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : m_columns;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Other roles return nothing, so the view falls back to its default font, colours and
        // alignment.
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        return toQt(part(m_texts[index.row()], index.column()));
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // A column beyond the given heads gets an empty head.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= m_heads.size())
            return {};
        return m_heads[section];
    }

  private:
    // Skips one tab per column before the wanted one. With three columns, "5\tTitle\tx\ty" gives
    // "Title" for column 1 and "x\ty" for column 2, the last column keeping its tabs. A line with
    // too few tabs gives an empty cell.
    std::string part(const std::string& text, int column) const
    {
        std::size_t begin = 0;
        for (int c = 0; c < column; ++c) {
            const auto tab = text.find('\t', begin);
            if (tab == std::string::npos)
                return {};
            begin = tab + 1;
        }
        if (column == m_columns - 1)
            return text.substr(begin);
        const auto tab = text.find('\t', begin);
        return text.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin);
    }

    int m_columns;
    QStringList m_heads;
    std::vector<std::string> m_texts;
    std::vector<int> m_data;
};

// The model is a child of the view and is deleted with it. At least one column is kept, so there
// is always a last column to take the rest of a line.
LineListView::LineListView(int columns, QWidget* parent)
    : QTreeView(parent), m_model(new LineListModel(columns < 1 ? 1 : columns, this))
{
    setModel(m_model);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true); // keeps long lists fast
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(true);
    header()->setSectionsMovable(false);
    header()->hide();
    // Connected after setModel, because setting a model gives the view a new selection model.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { emit currentRowChanged(currentRow()); });
    connect(this, &QTreeView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit rowDoubleClicked(index.row());
    });
}

void LineListView::focusInEvent(QFocusEvent* event)
{
    focusInChoosingNothing(*this, [&] { QTreeView::focusInEvent(event); });
}

QItemSelectionModel::SelectionFlags LineListView::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const
{
    return isClickBelowTheLines(index, event) ? QItemSelectionModel::NoUpdate
                                              : QTreeView::selectionCommand(index, event);
}

void LineListView::setHeads(const QStringList& heads)
{
    m_model->setHeads(heads);
    header()->setVisible(!heads.isEmpty());
}

// The last column stretches to fill the view, so a width given for it does not hold.
void LineListView::setColumnWidths(const QList<int>& widths)
{
    for (int c = 0; c < widths.size(); ++c)
        setColumnWidth(c, widths[c]);
}

void LineListView::setLines(std::vector<std::string> texts, std::vector<int> values)
{
    m_model->setLines(std::move(texts), std::move(values));
}

int LineListView::count() const
{
    return m_model->rowCount();
}

// Returns a reference, so a row out of range needs a string that outlives the call. A reference to
// a real line is good only until the next setLines.
const std::string& LineListView::line(int row) const
{
    static const std::string none;
    return row >= 0 && row < count() ? m_model->texts()[row] : none;
}

int LineListView::itemData(int row) const
{
    return m_model->itemData(row);
}

const std::vector<std::string>& LineListView::lines() const
{
    return m_model->texts();
}

int LineListView::currentRow() const
{
    const QModelIndex current = selectionModel()->currentIndex();
    // The current index can exist without being selected, so both are checked before a row is
    // reported.
    return current.isValid() && selectionModel()->isSelected(current) ? current.row() : -1;
}

void LineListView::setCurrentRow(int row)
{
    if (row < 0 || row >= count()) {
        // Drops the current index along with the selection, and currentRowChanged(-1) follows if a
        // row was selected.
        selectionModel()->clear();
        return;
    }
    const QModelIndex index = m_model->index(row, 0);
    // The Rows flag extends the selection from column 0 to the whole line.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void LineListView::scrollToTop(int row)
{
    if (row >= 0 && row < count())
        scrollTo(m_model->index(row, 0), QAbstractItemView::PositionAtTop);
}
