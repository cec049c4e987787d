#include "ui/widgets/CNumberListBox.h"

#include <QKeyEvent>
#include <QScrollBar>

CNumberListBox::CNumberListBox(int highest, QWidget* parent)
    : QListWidget(parent), m_highest(std::max(0, highest)), m_entry(m_highest)
{
    for (int n = 0; n <= m_highest; ++n)
        addItem(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // One row high, wide enough for two digits and the scroll bar.
    const int row = sizeHintForRow(0);
    setFixedHeight(row + 2 * frameWidth());
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000")) +
                  verticalScrollBar()->sizeHint().width() + 2 * frameWidth() + 8);
    // Scrolled by whole entries, the scroll position is the top entry. Scrolled by the wheel or the
    // bar while it has the focus, the entry on top is the one chosen.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        if (!m_laidOut)
            return; // the range is being set up; the top entry stays what it was
        m_top = std::clamp(top, 0, m_highest);
        if (hasFocus())
            setCurrentRow(m_top, QItemSelectionModel::ClearAndSelect);
    });
}

int CNumberListBox::value() const
{
    return m_top;
}

void CNumberListBox::setValue(int value)
{
    clearSelection();
    m_top = std::clamp(value, 0, m_highest);
    verticalScrollBar()->setValue(m_top);
}

// Until the list is laid out its scroll range is empty; every layout brings the top entry back.
void CNumberListBox::updateGeometries()
{
    m_laidOut = false;
    QListWidget::updateGeometries();
    m_laidOut = true;
    verticalScrollBar()->setValue(m_top);
}

void CNumberListBox::choose(int row)
{
    setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    scrollToItem(item(row), QAbstractItemView::PositionAtTop);
}

void CNumberListBox::keyPressEvent(QKeyEvent* event)
{
    const int row = selectedItems().isEmpty() ? value() : this->row(selectedItems().first());
    switch (event->key()) {
    case Qt::Key_Up:
        choose(row > 0 ? row - 1 : m_highest);
        return;
    case Qt::Key_Down:
        choose(row < m_highest ? row + 1 : 0);
        return;
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isDigit() &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        if (const auto chosen = m_entry.type(text.at(0).toLatin1()))
            choose(*chosen);
        return;
    }
    event->ignore(); // Enter, Esc and the rest are the dialog's
}

void CNumberListBox::focusInEvent(QFocusEvent* event)
{
    const int top = value(); // Qt's own focus-in may scroll to a first current row
    QListWidget::focusInEvent(event);
    m_entry.restart();
    choose(top);
}

void CNumberListBox::focusOutEvent(QFocusEvent* event)
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    if (!chosen.isEmpty())
        setValue(row(chosen.first()));
    QListWidget::focusOutEvent(event);
}
