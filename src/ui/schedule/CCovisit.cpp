/*
 * Lists the special events in table order and adds, changes or deletes them, with CEventDlg as the
 * editor. Selecting a line copies its record and week; a change starts from that copy, while a
 * deletion goes by the line's position. A successful store or deletion marks the page modified,
 * broadcasts and rebuilds the list, which drops the selection and hides the two buttons that need
 * one.
 */
#include "ui/schedule/CCovisit.h"

#include "platform/qt/Modal.h"
#include "rules/EventRules.h"
#include "rules/WeekLines.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "ui/schedule/CEventDlg.h"
#include "ui/widgets/CClickListBox.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

CCovisit::CCovisit(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent)
    : SchedulePage(doc, prompt, sheet, SheetPage::Events, parent), m_list(new CClickListBox(this)),
      m_add(new QPushButton(QStringLiteral("Ajoute"), this)),
      m_change(new QPushButton(QStringLiteral("Chanje"), this)),
      m_delete(new QPushButton(QStringLiteral("Efase"), this)), m_eventCopy(zeroRecord<SpecialEventRecord>())
{
    m_list->setObjectName(ctl::events::kList);
    m_list->setTabStops({60});
    m_add->setObjectName(ctl::events::kAdd);
    m_change->setObjectName(ctl::events::kChange);
    m_delete->setObjectName(ctl::events::kDelete);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_change);
    buttons->addWidget(m_delete);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TabStopHeading(m_list, weekLineHeadings(SheetPage::Events), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);

    connect(m_list, &SelectionList::selectedRowChanged, this, &CCovisit::selectEvent);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &CCovisit::changeEvent);
    connect(m_add, &QPushButton::clicked, this, &CCovisit::addEvent);
    connect(m_change, &QPushButton::clicked, this, &CCovisit::changeEvent);
    connect(m_delete, &QPushButton::clicked, this, &CCovisit::deleteEvent);
}

QWidget* CCovisit::firstControl() const
{
    return m_list;
}

// After every rebuild no event is selected.
void CCovisit::rebuild(bool)
{
    {
        // Keeps selectEvent from running while the list is half built; the selection state is
        // reset by hand below instead.
        const QSignalBlocker quiet(m_list);
        m_list->clear();
        // Line i must stay entry i of the event table, because selectEvent and deleteEvent use the
        // row as a table position.
        for (const SpecialEventRecord& e : m_doc.events().events())
            m_list->addLine(eventListLine(m_doc.calendar(), e), e.weekIndex);
        m_list->setCurrentRow(-1);
    }
    m_selectedEventWeek = 0;
    updateButtons();
}

bool CCovisit::onOk()
{
    return m_doc.commitWeeks({}); // the events' weeks are stored with them
}

void CCovisit::selectEvent(int row)
{
    const auto& events = m_doc.events().events();
    // Row -1, meaning no selection, ends here too. The old record copy stays, so the other methods
    // test the week and not the copy.
    if (row < 0 || row >= static_cast<int>(events.size())) {
        m_selectedEventWeek = 0;
    } else {
        m_selectedEventWeek = m_list->lineData(row);
        m_eventCopy = events[row];
    }
    updateButtons();
}

void CCovisit::addEvent()
{
    CEventDlg dlg(m_doc, m_prompt, true, zeroRecord<SpecialEventRecord>(), this);
    if (runModal(dlg) == QDialog::Accepted)
        storeFrom(dlg.event());
}

// Events are kept by week: moved to another week, the event is stored there and the old one stays.
void CCovisit::changeEvent()
{
    // A double click also leads here, so the hidden button alone does not rule out a call without
    // a selection.
    if (m_selectedEventWeek == 0)
        return;
    CEventDlg dlg(m_doc, m_prompt, false, m_eventCopy, this);
    if (runModal(dlg) == QDialog::Accepted)
        storeFrom(dlg.event());
}

// No question: the week's assignments stay, only its event flags go.
void CCovisit::deleteEvent()
{
    const int row = m_list->currentRow();
    if (m_selectedEventWeek == 0 || row < 0)
        return;
    // DeleteEvent counts from one: the first line, row 0, is passed as 1.
    m_doc.DeleteEvent(row + 1);
    setModified(true);
    broadcast();
    rebuild(false);
}

// The shared end of adding and changing. When the store is refused, the page is not marked
// modified, nothing is broadcast and the list keeps its lines.
void CCovisit::storeFrom(const SpecialEventRecord& e)
{
    m_eventCopy = e;
    if (!m_doc.StoreEvent(m_eventCopy))
        return; // the table is full; the document said so
    setModified(true);
    broadcast();
    // Called directly because this page's refresh is empty, so the broadcast would not reload its
    // list.
    rebuild(false);
}

void CCovisit::updateButtons()
{
    const bool selected = m_selectedEventWeek != 0;
    m_change->setVisible(selected);
    m_delete->setVisible(selected);
}
