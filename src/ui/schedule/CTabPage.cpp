/*
 * Shows one list line per week and, under it, the controls for the selected week. The page holds
 * no talk data of its own: its handlers pass the document and the selected week to rule functions
 * or modal pickers, then read everything back from the document. Edits end in changed() or
 * pickerClosed(), and both go through rebuild(); a change of selection or of the exchange state
 * alone needs only updateControls(). The one state that spans several user actions is
 * m_exchangeSource, the week waiting for a partner: chooseCongregationOrExchange() sets it, and
 * rowSelected() or a second button press ends it.
 */
#include "ui/schedule/CTabPage.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "ui/brothers/CContactDlg.h"
#include "ui/history/CLocalTalkHistoryDlg.h"
#include "ui/history/CSpeakerHistoryDlg.h"
#include "ui/schedule/CAvailabilityDlg.h"
#include "ui/schedule/CCongPickDlg.h"
#include "ui/schedule/CSpeakerPickDlg.h"
#include "ui/schedule/CTalkPickDlg.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/PageControls.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstring>

using namespace pagectl;

// The list is made in the initialiser because buildControls() uses it from its first line. The
// starting row is set once the controls exist; the lines themselves arrive with the first
// rebuild(), which the sheet calls after it has put the page into its tab.
CTabPage::CTabPage(CObDoc& doc, Prompt& prompt, CTabSchedule* sheet, QWidget* parent)
    : SchedulePage(doc, prompt, sheet, SheetPage::LocalTalks, parent), m_list(new CClickListBox(this))
{
    buildControls();
    setSelectedRow(localTalkInitialRow(doc, firstWeekIndex()));
}

void CTabPage::buildControls()
{
    using namespace ctl::localTalks;
    m_list->setObjectName(kWeeks);
    m_list->setTabStops(localTalkTabStops());
    m_date = label(kDate, this);
    m_talk = label(kTalk, this);
    m_starLegend = label(kStarLegend, this);
    m_starLegend->setText(toQt(LoadString(str::kSpeakerStarLegend)));
    m_conflict = label(kConflict, this);
    m_exchangePrompt = label(kExchangePrompt, this);
    m_chooseTalk = button(kChooseTalk, LoadString(str::kChooseTalk), this);
    m_chooseSpeaker = button(kChooseSpeaker, LoadString(str::kChooseSpeaker), this);
    m_congOrExchange = button(kCongOrExchange, LoadString(str::kChooseCongregation), this);
    m_clearOrCancel = button(kClearOrCancel, LoadString(str::kClearChoice), this);
    m_contact = button(kContact, LoadString(str::kContact), this);
    // These three start without a caption; updateControls() hands them their state for whichever
    // week is selected.
    m_availability = button(kAvailability, {}, this);
    m_speakerHistory = button(kSpeakerHistory, {}, this);
    m_talkHistory = button(kTalkHistory, {}, this);

    auto* week = new QGridLayout;
    week->addWidget(m_date, 0, 0);
    week->addWidget(m_talk, 0, 1, 1, 3);
    week->addWidget(m_chooseTalk, 1, 0);
    week->addWidget(m_chooseSpeaker, 1, 1);
    week->addWidget(m_congOrExchange, 1, 2);
    week->addWidget(m_clearOrCancel, 1, 3);
    week->addWidget(m_exchangePrompt, 2, 0, 1, 4);
    auto* more = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(m_contact), static_cast<QWidget*>(m_availability),
                       static_cast<QWidget*>(m_speakerHistory), static_cast<QWidget*>(m_talkHistory)})
        more->addWidget(w);
    more->addStretch();
    more->addWidget(m_starLegend);
    more->addWidget(m_conflict);

    // The grid and the button row were made without a parent; addLayout() below hands them to this
    // layout, which owns them from then on.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new TabStopHeading(m_list, localTalkHeadings(), this));
    layout->addWidget(m_list, 1);
    layout->addWidget(buildMarkKeys());
    layout->addLayout(week);
    layout->addLayout(more);

    followWeekList(m_list);
    // qOverload names the signal that carries row and column, the two numbers markClicked() needs
    // to tell which week and which mark were hit.
    connect(m_list, qOverload<int, int>(&CClickListBox::clicked), this, &CTabPage::markClicked);
    connect(m_chooseTalk, &QPushButton::clicked, this, &CTabPage::chooseTalk);
    connect(m_chooseSpeaker, &QPushButton::clicked, this, &CTabPage::chooseSpeaker);
    connect(m_congOrExchange, &QPushButton::clicked, this, &CTabPage::chooseCongregationOrExchange);
    connect(m_clearOrCancel, &QPushButton::clicked, this, &CTabPage::clearOrCancelExchange);
    connect(m_contact, &QPushButton::clicked, this, &CTabPage::showContact);
    connect(m_availability, &QPushButton::clicked, this, &CTabPage::showAvailability);
    connect(m_speakerHistory, &QPushButton::clicked, this, &CTabPage::showSpeakerHistory);
    connect(m_talkHistory, &QPushButton::clicked, this, &CTabPage::showTalkHistory);
}

QWidget* CTabPage::firstControl() const
{
    return m_list;
}

// One table feeds both the shortcuts and the text that names them, so the two cannot drift apart.
// It must run only once per page, after m_list exists: a second run would add actions with the
// same keys, and Qt triggers neither of two actions whose shortcut is ambiguous.
QLabel* CTabPage::buildMarkKeys()
{
    // Ctrl with a letter: the lists, the buttons and the sheet take none of these.
    struct MarkKey
    {
        TalkMark mark;
        QKeyCombination key;
        int name;
    };
    const MarkKey marks[] = {{TalkMark::Requested, Qt::CTRL | Qt::Key_M, str::kRequested},
                             {TalkMark::Confirmed, Qt::CTRL | Qt::Key_K, str::kConfirmed},
                             {TalkMark::Reminder, Qt::CTRL | Qt::Key_R, str::kReminder}};
    QStringList named;
    for (const MarkKey& m : marks) {
        auto* action = new QAction(this);
        action->setShortcut(QKeySequence(m.key));
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut); // this page only
        // The mark is copied into the lambda because m refers to a local array that is gone by the
        // time a key is pressed.
        connect(action, &QAction::triggered, this, [this, mark = m.mark] { toggleMark(mark); });
        // Qt judges the shortcut context against the widgets that hold the action; with the parent
        // alone and without this call the keys would do nothing.
        addAction(action);
        // NativeText spells the key as the platform does, for example "Ctrl+M" followed by a space
        // and the name of the mark.
        named << action->shortcut().toString(QKeySequence::NativeText) + ' ' + toQt(LoadString(m.name));
    }
    const QString text = toQt(LoadString(str::kMarkKeys)) + ' ' + named.join(QStringLiteral(", "));
    QLabel* hint = label(ctl::localTalks::kMarkKeys, this);
    hint->setText(text);
    m_list->setToolTip(text);
    return hint;
}

// Refills the list from the window that starts at firstWeekIndex(), then sets the controls for the
// selected week. Edits made on this page pass false, as does the sheet when it creates the page;
// finishRebuild() receives the flag unchanged.
void CTabPage::rebuild(bool fromBroadcast)
{
    ++m_rebuilds;
    showWeekLines(m_list, localTalkLines(m_doc, firstWeekIndex()));
    updateControls();
    finishRebuild(fromBroadcast);
}

// Looks the record up on each call, so it follows both the selection and the latest edit. The
// handlers take single fields from it at once and do not hold on to the reference.
const HistoryRecord& CTabPage::week() const
{
    return m_doc.WeekRecord(selectedWeek());
}

// A selection while an exchange waits chooses its other week.
void CTabPage::rowSelected()
{
    showSelectedRowIn(m_list);
    if (m_exchangeSource) {
        switch (completeLocalExchange(m_doc, *m_exchangeSource, selectedWeek())) {
        case LocalExchange::Swapped:
            // Reset before rebuild(), because updateControls() reads m_exchangeSource and would
            // otherwise still show the exchange as waiting. The full rebuild is needed since list
            // lines have changed, not just the controls.
            m_exchangeSource.reset();
            rebuild(false);
            return;
        // Choosing the source week again drops the exchange; no visit moves, so the controls alone
        // are updated below.
        case LocalExchange::SameWeek:
            m_exchangeSource.reset();
            break;
        // The source stays set, so the next selection tries to complete the same exchange again.
        case LocalExchange::KeepWaiting:
            break;
        }
    }
    updateControls();
}

// Uses the clicked row, where toggleMark() uses the selected one. Clicks outside the rows, or on a
// column that stands for no mark, are dropped before the document is touched.
void CTabPage::markClicked(int row, int column)
{
    const auto mark = talkMarkOfColumn(column);
    if (row < 0 || !mark)
        return;
    // The result tells whether a mark was changed; a refused toggle leaves the list, the controls
    // and the focus as they are.
    if (toggleTalkMark(m_doc, firstWeekIndex(), row, *mark))
        changed();
}

void CTabPage::toggleMark(TalkMark mark)
{
    if (toggleTalkMark(m_doc, firstWeekIndex(), selectedRow(), mark))
        changed();
}

// All the control states come from one localTalkControls() result, so they describe the same
// moment. Call it after any change to the selection, the document or m_exchangeSource, since
// nothing here updates itself.
void CTabPage::updateControls()
{
    const LocalTalkControls c =
        localTalkControls(m_doc, selectedWeek(), m_exchangeSource, starSeen(), conflictSeen());
    applyShown(m_exchangePrompt, c.exchangePrompt);
    m_starLegend->setVisible(c.starLegend);
    applyShown(m_availability, c.availability);
    applyShown(m_speakerHistory, c.speakerHistory);
    applyShown(m_talkHistory, c.talkHistory);
    m_chooseTalk->setVisible(c.chooseTalk);
    m_chooseSpeaker->setVisible(c.chooseSpeaker);
    applyShown(m_congOrExchange, c.congOrExchange);
    applyShown(m_clearOrCancel, c.clearOrCancel);
    m_date->setText(toQt(c.date));
    m_talk->setText(toQt(c.talk));
    applyShown(m_conflict, c.conflict);
    m_contact->setVisible(c.contact);
}

void CTabPage::changed()
{
    rebuild(false);
    // The update can hide the button that was just pressed, so the focus is moved to the list,
    // which is there for every week.
    m_list->setFocus();
}

// Also after a picker that was cancelled: a talk or speaker chosen in a picker it opened is in the
// week already, and availability edited there changes the marks. A cancelled picker leaves the
// keyboard on the button that opened it, so Enter opens it again rather than the sheet's OK.
void CTabPage::pickerClosed(bool accepted)
{
    if (accepted) {
        changed();
        return;
    }
    rebuild(false);
}

void CTabPage::chooseTalk()
{
    const TalkPickSetup setup = talkPickSetup(m_doc, selectedWeek());
    TalkPickRequest request;
    request.title = setup.title;
    request.talk = setup.talk;
    request.speaker = setup.speaker;
    request.cong = setup.congregation;
    request.wantedOnly = setup.wantedOnly;
    // Copies as many bytes as request.talkSet holds, so the wanted array in the wish list must
    // have the same element type and be at least as large.
    std::memcpy(request.talkSet, m_doc.wishList().wanted, sizeof request.talkSet);
    CTalkPickDlg dialog(m_doc, m_prompt, request, this);
    const bool accepted = runModal(dialog) == QDialog::Accepted;
    // The talk goes into the week before pickerClosed() rebuilds; in the reverse order the list
    // would still show the old one.
    if (accepted)
        setIncomingTalk(m_doc, selectedWeek(), dialog.chosenTalk());
    pickerClosed(accepted);
}

// Follows the same steps as chooseTalk(), but the request also carries the week itself, and the
// week's talk and congregation go along with the speaker to preselect.
void CTabPage::chooseSpeaker()
{
    const SpeakerPickSetup setup = speakerPickSetup(m_doc, selectedWeek());
    SpeakerPickRequest request;
    request.title = setup.title;
    request.talk = setup.talk;
    request.preselect = setup.speaker;
    request.fixedCong = setup.congregation;
    request.week = selectedWeek();
    CSpeakerPickDlg dialog(m_doc, m_prompt, request, this);
    const bool accepted = runModal(dialog) == QDialog::Accepted;
    if (accepted)
        setIncomingSpeaker(m_doc, selectedWeek(), dialog.chosenBrother());
    pickerClosed(accepted);
}

// One button with two jobs: where canStartLocalExchange() allows it, the button starts or drops an
// exchange; otherwise it opens the congregation picker. Starting an exchange changes nothing in
// the document, so no rebuild follows.
void CTabPage::chooseCongregationOrExchange()
{
    const int x = selectedWeek();
    if (canStartLocalExchange(m_doc, x)) {
        // Acts as a toggle: pressed at week 7 with nothing waiting, it stores 7 and the next row
        // selected is offered as the partner; pressed while an exchange waits, it forgets the
        // source.
        if (m_exchangeSource)
            m_exchangeSource.reset();
        else
            m_exchangeSource = x;
        updateControls();
        return;
    }
    CongPickRequest request;
    request.title = congPickTitle(m_doc, x);
    request.talk = week().talk;
    request.week = x;
    CCongPickDlg dialog(m_doc, m_prompt, request, this);
    const bool accepted = runModal(dialog) == QDialog::Accepted;
    if (accepted)
        setIncomingCongregation(m_doc, x, dialog.chosenCong());
    pickerClosed(accepted);
}

// A waiting exchange comes first: the press only cancels it and leaves the week's data alone. It
// takes another press, with no exchange waiting, to clear the selected week.
void CTabPage::clearOrCancelExchange()
{
    if (m_exchangeSource) {
        m_exchangeSource.reset();
        updateControls();
        return;
    }
    clearIncomingWeek(m_doc, selectedWeek());
    changed();
}

void CTabPage::showContact()
{
    CContactDlg dialog(m_doc, m_prompt, week().incoming, week().cong, this);
    runModal(dialog);
}

void CTabPage::showAvailability()
{
    CAvailabilityDlg dialog(m_doc, m_prompt, week().incoming, true, false, this);
    runModal(dialog);
}

void CTabPage::showSpeakerHistory()
{
    // The lookup comes back empty when the week's speaker is not found, and the index may only be
    // dereferenced after that test.
    const auto index = m_doc.FindBrother(week().incoming);
    if (!index)
        return;
    CSpeakerHistoryDlg dialog(m_doc, m_prompt, *index, this);
    runModal(dialog);
}

void CTabPage::showTalkHistory()
{
    // Talk number 0 stands for no talk, so there is no history to open.
    if (week().talk == 0)
        return;
    CLocalTalkHistoryDlg dialog(m_doc, m_prompt, CLocalTalkHistoryDlg::LocalOnly, week().talk, 0, this);
    runModal(dialog);
}
