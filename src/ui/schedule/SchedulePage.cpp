/*
 * Keeps the selection, mark flags and modified state shared by the schedule pages. The selected
 * week is always the first week index plus the selected row, so a change to either part must
 * recompute it. A derived page's rebuild() calls showWeekLines(), which clears and notes the
 * flags, and ends with finishRebuild(), which broadcasts when the conflict flag differs from the
 * last rebuild.
 */
#include "ui/schedule/SchedulePage.h"

#include "store/CObDoc.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/widgets/TabStopList.h"

#include <QSignalBlocker>

#include <algorithm>

SchedulePage::SchedulePage(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, SheetPage kind, QWidget* parent)
    : QWidget(parent), m_doc(doc), m_prompt(prompt), m_sheet(sheet), m_kind(kind),
      m_firstWeekIndex(doc.firstShownWeek() - 1)
{
    m_selectedWeek = m_firstWeekIndex;
}

void SchedulePage::setModified(bool modified)
{
    // The sheet is told only about a real change of the mark.
    if (m_modified == modified)
        return;
    m_modified = modified;
    if (m_sheet)
        m_sheet->pageModified();
}

void SchedulePage::refresh()
{
    // The document counts weeks from 1 and the page from 0: first shown week 11 gives index 10,
    // and row 3 is then week index 13.
    m_firstWeekIndex = m_doc.firstShownWeek() - 1;
    m_selectedWeek = m_firstWeekIndex + m_selectedRow; // the row stays, its week may change
    // Passing true keeps this rebuild from broadcasting again, which could otherwise go round
    // without end.
    rebuild(true);
}

bool SchedulePage::onOk()
{
    return m_doc.commitWeeks({{m_selectedWeek, m_doc.WeekRecord(m_selectedWeek)}});
}

void SchedulePage::onCancel()
{
    if (!pageDiscardsOnCancel(m_kind))
        return;
    m_doc.discardWeeks();
}

void SchedulePage::selectRow(int row)
{
    setSelectedRow(row);
    rowSelected();
}

void SchedulePage::setSelectedRow(int row)
{
    // A row outside the window moves to the nearest end: -1 becomes 0, and with 26 shown weeks 30
    // becomes 25.
    m_selectedRow = std::clamp(row, 0, kShownWeeks - 1);
    m_selectedWeek = m_firstWeekIndex + m_selectedRow;
}

void SchedulePage::beginRebuild()
{
    // m_previousConflictSeen is left alone, since finishRebuild() compares with it.
    m_starSeen = false;
    m_conflictSeen = false;
}

void SchedulePage::noteMarks(bool star, bool conflict)
{
    m_starSeen = m_starSeen || star;
    m_conflictSeen = m_conflictSeen || conflict;
}

void SchedulePage::finishRebuild(bool fromBroadcast)
{
    if (m_conflictSeen == m_previousConflictSeen)
        return;
    // Stored before the broadcast, because that can lead back into this page's refresh() and must
    // find the new value. It is stored for a broadcast rebuild too.
    m_previousConflictSeen = m_conflictSeen;
    if (!fromBroadcast)
        broadcast();
}

void SchedulePage::broadcast()
{
    if (m_sheet)
        m_sheet->broadcastRefresh();
}

void SchedulePage::followWeekList(SelectionList* list)
{
    // Row -1 means the list has no current line; the page then keeps its last selected row.
    connect(list, &SelectionList::selectedRowChanged, this, [this](int row) {
        if (row >= 0)
            selectRow(row);
    });
}

void SchedulePage::showSelectedRowIn(SelectionList* list) const
{
    if (list->currentRow() != selectedRow()) {
        const QSignalBlocker quiet(list);
        list->setCurrentRow(selectedRow());
    }
}

void SchedulePage::showWeekLines(TabStopList* list, const PageLines& page)
{
    const QSignalBlocker quiet(list); // rebuilding is no selection by the user
    list->clear();
    beginRebuild();
    noteMarks(page.starSeen, page.conflictSeen);
    for (int row = 0; row < static_cast<int>(page.lines.size()); ++row)
        list->addLine(page.lines[row], m_firstWeekIndex + row);
    // Recomputes the week from the kept row before the list shows it, still with the signals
    // blocked.
    setSelectedRow(m_selectedRow);
    list->setCurrentRow(m_selectedRow);
}
