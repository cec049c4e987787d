/*
 * Runs the page that plans which local brothers go out each week, leaving the edits themselves to
 * rule functions that work on the document. Two pieces of state steer it: m_entry, the entry
 * selected in the slot list, and m_exchangeFrom, the slot waiting to be exchanged. An edit passes
 * the selected week and m_entry to a rule function and then calls changed(), which rebuilds the
 * week list, the slot list and the buttons from the document. Selecting a week or a slot takes the
 * same route through showWeek(), so the widgets hold no plan data of their own.
 */
#include "ui/schedule/CSched.h"

#include "platform/Prompt.h"
#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "rules/BrotherRules.h"
#include "rules/WeekLines.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/brothers/CContactDlg.h"
#include "ui/congregations/CCongListDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/PageControls.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace pagectl;

CSched::CSched(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent)
    : SchedulePage(doc, prompt, sheet, SheetPage::Outgoing, parent), m_list(new CClickListBox(this))
{
    buildControls();
    setSelectedRow(outgoingInitialRow(doc, firstWeekIndex()));
}

void CSched::buildControls()
{
    using namespace ctl::outgoing;
    m_list->setObjectName(kWeeks);
    m_list->setTabStops(weekLineTabStops(SheetPage::Outgoing));
    m_slots = new SelectionList(this);
    m_slots->setObjectName(kSlots);
    // The cap is eight text lines of the list's own font, so a 15 pixel line height allows 120
    // pixels and the week list gets the remaining room.
    m_slots->setMaximumHeight(m_slots->fontMetrics().height() * 8);
    m_date = label(kDate, this);
    m_starLegend = label(kStarLegend, this);
    m_starLegend->setText(toQt(LoadString(str::kSpeakerStarLegend)));
    m_conflict = label(kConflict, this);
    m_exchangePrompt = label(kExchangePrompt, this);
    m_add = button(kAdd, LoadString(str::kAdd), this);
    m_replace = button(kReplace, LoadString(str::kReplace), this);
    m_remove = button(kRemove, LoadString(str::kRemove), this);
    m_talk = button(kTalk, LoadString(str::kTalk), this);
    m_congregation = button(kCongregation, LoadString(str::kCongregation), this);
    // This button, the speaker history button and the perform button start without a caption;
    // updateControls() sets them up for the selected slot.
    m_availability = button(kAvailability, {}, this);
    m_speakerHistory = button(kSpeakerHistory, {}, this);
    m_contact = button(kContact, LoadString(str::kContact), this);
    m_exchangeButton = button(kExchange, LoadString(str::kExchange), this);
    m_perform = button(kPerform, {}, this);

    auto* slotButtons = new QGridLayout;
    slotButtons->addWidget(m_add, 0, 0);
    slotButtons->addWidget(m_replace, 0, 1);
    slotButtons->addWidget(m_remove, 0, 2);
    slotButtons->addWidget(m_talk, 1, 0, 1, 3);
    slotButtons->addWidget(m_congregation, 2, 0, 1, 3);
    auto* week = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_date);
    left->addWidget(m_slots);
    week->addLayout(left, 1);
    week->addLayout(slotButtons, 1);
    auto* exchange = new QHBoxLayout;
    exchange->addWidget(m_exchangeButton);
    exchange->addWidget(m_exchangePrompt);
    exchange->addWidget(m_perform);
    exchange->addStretch();
    auto* more = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_contact), static_cast<QWidget*>(m_availability),
                       static_cast<QWidget*>(m_speakerHistory)})
        more->addWidget(w);
    more->addStretch();
    more->addWidget(m_starLegend);
    more->addWidget(m_conflict);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TabStopHeading(m_list, weekLineHeadings(SheetPage::Outgoing), this));
    layout->addWidget(m_list, 1);
    layout->addLayout(week);
    layout->addLayout(exchange);
    layout->addLayout(more);

    followWeekList(m_list);
    // A new selection comes back through slotSelected(), which is why showWeek() has to silence
    // this signal while it fills the list.
    connect(m_slots, &SelectionList::selectedRowChanged, this, &CSched::slotSelected);
    connect(m_add, &QPushButton::clicked, this, &CSched::addSpeaker);
    connect(m_replace, &QPushButton::clicked, this, &CSched::replaceSpeaker);
    connect(m_remove, &QPushButton::clicked, this, &CSched::removeSlot);
    connect(m_talk, &QPushButton::clicked, this, &CSched::chooseTalk);
    connect(m_congregation, &QPushButton::clicked, this, &CSched::chooseCongregation);
    connect(m_availability, &QPushButton::clicked, this, &CSched::showAvailability);
    connect(m_speakerHistory, &QPushButton::clicked, this, &CSched::showSpeakerHistory);
    connect(m_contact, &QPushButton::clicked, this, &CSched::showContact);
    connect(m_exchangeButton, &QPushButton::clicked, this, &CSched::startOrCancelExchange);
    connect(m_perform, &QPushButton::clicked, this, &CSched::performExchange);
}

QWidget* CSched::firstControl() const
{
    return m_list;
}

// A selected week whose slots were packed then shows its new slot 0 in its line.
void CSched::rebuild(bool fromBroadcast)
{
    // The order matters: the week lines are filled from the document before showWeek() may pack
    // the selected week. If it does, the line just drawn is out of date and is filled a second
    // time. One repeat is enough, as nothing here packs the week again.
    ++m_rebuilds;
    fillWeekList();
    if (showWeek()) {
        fillWeekList();
        updateControls();
    }
    finishRebuild(fromBroadcast);
}

// The selected week's line shows its selected slot, the others their slot 0.
void CSched::fillWeekList()
{
    setSelectedRow(selectedRow());
    showWeekLines(m_list, outgoingLines(m_doc, firstWeekIndex(), selectedWeek(), m_entry));
}

void CSched::rowSelected()
{
    showSelectedRowIn(m_list);
    // Only the slot list and buttons need renewing for a new row, unless showing the week packed
    // its slots; then the week lines are stale too and the whole page is rebuilt.
    if (showWeek())
        rebuild(false);
}

// Brings the slot list and the buttons in line with the selected week. m_entry may still come from
// the week shown before, so outgoingSlotList() gets it as a wish and returns the entry that is
// really selected. A caller that shows week lines must act on a true result, because the packed
// week no longer matches its line.
bool CSched::showWeek()
{
    // The last argument tells whether an exchange is waiting, since the list then also offers a
    // free slot as a target.
    const SlotList entries = outgoingSlotList(m_doc, selectedWeek(), m_entry, m_exchangeFrom.has_value());
    m_entry = entries.selectedEntry;
    {
        // Without the blocker, filling the list could emit selectedRowChanged, and slotSelected()
        // would start a rebuild that ends up here again.
        const QSignalBlocker quiet(m_slots);
        m_slots->showLines(entries.entries, m_entry);
    }
    updateControls();
    return entries.packed;
}

void CSched::updateControls()
{
    // The rules decide in one call what is shown, from the week, the entry and any waiting
    // exchange; the lines below only copy that decision to the widgets. A new condition for a
    // button therefore belongs in outgoingControls().
    const OutgoingControls c =
        outgoingControls(m_doc, selectedWeek(), m_entry, m_exchangeFrom, starSeen(), conflictSeen());
    applyShown(m_exchangePrompt, c.exchangePrompt);
    m_date->setText(toQt(c.date));
    m_add->setVisible(c.add);
    m_replace->setVisible(c.replace);
    m_remove->setVisible(c.remove);
    applyShown(m_talk, c.talk);
    applyShown(m_congregation, c.congregation);
    m_starLegend->setVisible(c.starLegend);
    applyShown(m_availability, c.availability);
    applyShown(m_speakerHistory, c.speakerHistory);
    applyShown(m_exchangeButton, c.exchange);
    applyShown(m_perform, c.perform);
    applyShown(m_conflict, c.conflict);
    m_contact->setVisible(c.contact);
}

void CSched::changed()
{
    rebuild(false);
    m_list->setFocus();
}

void CSched::slotSelected(int row)
{
    // A negative row names no entry, so the last valid m_entry is kept.
    if (row < 0)
        return;
    m_entry = row;
    // A full rebuild is needed because the selected week's line shows the selected slot, not just
    // the slot list.
    rebuild(false);
}

int CSched::slotSpeaker() const
{
    const HistoryRecord& r = m_doc.WeekRecord(selectedWeek());
    // An entry is a row of the slot list and a slot is an index into the record's arrays. The two
    // can differ, and an entry may have no slot at all, so the arrays are read only through
    // slotOfEntry().
    const auto slot = slotOfEntry(r, m_entry);
    return slot ? r.outSpeaker[*slot] : 0;
}

int CSched::slotCong() const
{
    const HistoryRecord& r = m_doc.WeekRecord(selectedWeek());
    const auto slot = slotOfEntry(r, m_entry);
    // A slot without a speaker counts as having no congregation, even if outCong still holds a
    // number there.
    return slot && r.outSpeaker[*slot] ? r.outCong[*slot] : 0;
}

int CSched::chooseBrother()
{
    // The dialog takes the week as one more than the index used here: week index 5 is passed as 6.
    CBrotherListDlg dialog(m_doc, m_prompt, brother::kOutgoingMode, m_doc.localCongregation(), 0,
                           selectedWeek() + 1, 0, this);
    if (runModal(dialog) != QDialog::Accepted)
        return 0;
    // The dialog answers with a table position, while slots store brother ids. Since 0 also stands
    // for a cancelled dialog, callers need a single test.
    return m_doc.BrotherIdAt(dialog.chosenPosition()); // 0 for a position outside the table
}

// A full week takes nobody more; saying so beats a silent refusal.
void CSched::addSpeaker()
{
    const int brother = chooseBrother();
    if (brother == 0)
        return;
    const AddedSlot added = addOutgoingSpeaker(m_doc, selectedWeek(), brother);
    m_entry = added.entry;
    // The message is limited to a full week. With six used slots and nobody added it appears; with
    // five used slots a refusal passes without it, and the page is just rebuilt.
    if (!added.added && usedSlotCount(m_doc.WeekRecord(selectedWeek())) >= kOutgoingSlots)
        m_prompt.ask(str::kNoFreeOutgoingSlot, LoadString(str::kNoFreeOutgoingSlot), Prompt::Ok);
    changed();
}

void CSched::replaceSpeaker()
{
    const int brother = chooseBrother();
    if (brother == 0)
        return;
    replaceOutgoingSpeaker(m_doc, selectedWeek(), m_entry, brother);
    changed();
}

void CSched::removeSlot()
{
    // The rule returns the entry to select afterwards, because the removed one may no longer
    // exist.
    m_entry = removeOutgoingSlot(m_doc, selectedWeek(), m_entry);
    changed();
}

// The talk list may change his prepared talks even when it is cancelled: they are written back.
void CSched::chooseTalk()
{
    const auto record = slotSpeakerRecord(m_doc, selectedWeek(), m_entry);
    if (!record)
        return;
    const HistoryRecord& r = m_doc.WeekRecord(selectedWeek());
    const auto slot = slotOfEntry(r, m_entry);
    const int talk = slot ? r.outTalk[*slot] : 0;
    CTalkListDlg dialog(m_doc, m_prompt, CTalkListDlg::ChooseBrotherTalk, *record, talk, this);
    const bool accepted = runModal(dialog) == QDialog::Accepted;
    // After a cancel the number is 0, yet setSlotTalk() still runs, because it also receives the
    // dialog's copy of the brother and reports which talks have to be written back.
    const int chosen = accepted ? dialog.chosenTalkNumber() : 0;
    if (const auto write = setSlotTalk(m_doc, selectedWeek(), m_entry, chosen, dialog.brother()))
        m_doc.RewriteBrotherTalks(write->brother, write->talks);
    changed();
}

void CSched::chooseCongregation()
{
    const auto chosen = CCongListDlg::chooseCongregation(m_doc, m_prompt, slotCong(), this);
    if (!chosen)
        return;
    setSlotCongregation(m_doc, selectedWeek(), m_entry, *chosen);
    changed();
}

void CSched::showAvailability()
{
    CAvailabilityDlg dialog(m_doc, m_prompt, slotSpeaker(), true, false, this);
    runModal(dialog);
}

void CSched::showSpeakerHistory()
{
    // The history dialog wants a table position, so the id is looked up first; an empty slot or an
    // unknown brother opens nothing.
    const auto index = m_doc.FindBrother(slotSpeaker());
    if (!index)
        return;
    CSpeakerHistoryDlg dialog(m_doc, m_prompt, *index, this);
    runModal(dialog);
}

void CSched::showContact()
{
    CContactDlg dialog(m_doc, m_prompt, slotSpeaker(), slotCong(), this);
    runModal(dialog);
}

// One button does both jobs: it cancels a waiting exchange, or else starts one if the rules allow
// it for this slot. Week and entry are stored together, so the user can move to another week
// before performing the exchange.
void CSched::startOrCancelExchange()
{
    if (m_exchangeFrom)
        m_exchangeFrom.reset();
    else if (canStartOutgoingExchange(m_doc, selectedWeek(), m_entry))
        m_exchangeFrom = SlotRef{selectedWeek(), m_entry};
    showWeek(); // the free-slot entry comes or goes
}

// A refused exchange keeps waiting, so that another slot or week can still be chosen.
void CSched::performExchange()
{
    if (!m_exchangeFrom)
        return;
    const OutgoingExchange result = exchangeOutgoingSlots(m_doc, *m_exchangeFrom, {selectedWeek(), m_entry});
    if (const int refusal = outgoingExchangeRefusal(result)) {
        m_prompt.ask(refusal, LoadString(refusal), Prompt::Ok);
        return;
    }
    // Choosing a slot in the source's own week changes nothing, so the exchange keeps waiting here
    // too, only without a message.
    if (result == OutgoingExchange::SameWeek)
        return;
    m_exchangeFrom.reset(); // swapped, or its source has gone
    changed();
}
