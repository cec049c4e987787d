/*
 * Collects typed ASCII letters into a prefix and moves the selection to the first row that begins
 * with it. Each letter reads the row texts afresh and goes through typeAheadFind, which also
 * decides when the prefix restarts; gaining the focus empties it.
 */
#include "ui/widgets/CTypeAheadListBox.h"

#include "platform/qt/QtText.h"
#include "store/NameCompare.h"

#include <QKeyEvent>

namespace {

bool beginsWith(const std::string& row, const std::string& prefix)
{
    if (row.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (fold(row[i]) != fold(prefix[i]))
            return false;
    }
    return true;
}

int firstWith(const std::vector<std::string>& rows, const std::string& prefix)
{
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (beginsWith(rows[i], prefix))
            return static_cast<int>(i);
    return -1;
}

} // namespace

// With rows "Abel", "Baker", "Bob" and prefix "b", typing 'o' gives "bo" and row 2; typing 'a'
// next finds no "boa", so the prefix becomes "a" and row 0 is returned.
int typeAheadFind(const std::vector<std::string>& rows, std::string& prefix, char letter)
{
    prefix += letter;
    int row = firstWith(rows, prefix);
    if (row < 0) {
        prefix = std::string(1, letter);
        row = firstWith(rows, prefix);
    }
    // A prefix grown past the limit is dropped, but the row it found is still returned.
    if (row < 0 || prefix.size() > CTypeAheadListBox::kMaxPrefix)
        prefix.clear();
    return row;
}

void CTypeAheadListBox::keyPressEvent(QKeyEvent* event)
{
    const QString text = event->text();
    if (text.size() != 1 || event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) {
        SelectionList::keyPressEvent(event); // navigation keys keep working
        return;
    }
    const QChar c = text.at(0);
    if (c.unicode() >= 0x80 || !c.isLetter()) {
        // Enter, Esc and Backspace also arrive as one character of text; being unprintable, they
        // go on to the base list.
        if (!c.isPrint())
            SelectionList::keyPressEvent(event);
        return; // other characters are ignored
    }
    std::vector<std::string> rows;
    rows.reserve(count());
    for (int i = 0; i < count(); ++i)
        rows.push_back(fromQt(item(i)->text()));
    const int row = typeAheadFind(rows, m_prefix, static_cast<char>(c.unicode()));
    if (row >= 0) {
        setCurrentRow(row);
        scrollToItem(item(row), QAbstractItemView::PositionAtTop);
    }
}

void CTypeAheadListBox::focusInEvent(QFocusEvent* event)
{
    m_prefix.clear();
    SelectionList::focusInEvent(event);
}
