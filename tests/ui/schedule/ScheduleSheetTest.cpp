/*
 * Drives the tabbed schedule sheet against an in-memory document and checks what reaches the
 * document, history.dat and special.dat. The sheet tests fill a UiDoc with the sample schedule,
 * build a CTabSchedule over its document, and create pages with showPage before reading them
 * through page. Dialogs that would block are answered by a hook, which has to be installed before
 * the step that opens them; questions to the user are likewise announced with expect beforehand
 * and settled with allAsked afterwards. Document calls take a week index, while the files and the
 * first shown week use the week number, which is one higher. The last two tests leave the sheet
 * aside and check the column arithmetic and mouse handling of the list boxes.
 */
#include "support/DocEdits.h"
#include "support/ScheduleSupport.h"

#include "app/ScheduleCommands.h"
#include "platform/qt/Modal.h"
#include "store/StringTable.h"
#include "support/QtTestMain.h"
#include "ui/schedule/CCovisit.h"
#include "ui/schedule/CEventDlg.h"
#include "ui/schedule/CSched.h"
#include "ui/schedule/CTDlg.h"
#include "ui/schedule/CTabPage.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/schedule/DutyPage.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/CTipListBox.h"

#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace week_flags;

namespace {

// The history.dat record of a week number, or a zero record when the file does not hold it.
HistoryRecord savedWeek(const std::string& history, int weekNumber)
{
    // A linear search by the stored week number, so a caller holding a document index has to add 1
    // first.
    for (const auto& r : wholeRecords<HistoryRecord>(history))
        if (r.week == weekNumber)
            return r;
    // The zero record has week 0, so a caller can tell that a week was never saved by looking at
    // its week field.
    return zeroRecord<HistoryRecord>();
}

// Gives null both for a page that has not been created yet and for a page of another class, so
// show the page before using the result.
DutyPage* dutyPage(const CTabSchedule& sheet, int position)
{
    return dynamic_cast<DutyPage*>(sheet.page(position));
}

// How often the week page at a position rebuilt its list, -1 for a page that does not count.
int rebuilds(const CTabSchedule& sheet, int position)
{
    // Each page class has its own counter, so the casts are tried in turn. An uncreated page is
    // null, fails all four casts and ends at -1.
    if (auto* p = dutyPage(sheet, position))
        return p->rebuildCount();
    if (auto* p = dynamic_cast<CTDlg*>(sheet.page(position)))
        return p->rebuildCount();
    if (auto* p = dynamic_cast<CTabPage*>(sheet.page(position)))
        return p->rebuildCount();
    if (auto* p = dynamic_cast<CSched*>(sheet.page(position)))
        return p->rebuildCount();
    return -1;
}

// Drives the event editor opened through runModal: week entry, kind, then its OK.
void scriptEventEditor(int weekEntry, void (CEventDlg::*kind)())
{
    // Captured by value because the hook runs later, when the editor opens, and by then the
    // parameters of this function are gone.
    setModalHook([=](QDialog& d) {
        auto& dlg = dynamic_cast<CEventDlg&>(d);
        // Entries count on from the current week in the tests here: entry 10 is later found in
        // history.dat as week number s.c + 10.
        dlg.findChild<QComboBox*>(ctl::eventEditor::kWeek)->setCurrentIndex(weekEntry);
        (dlg.*kind)();
        // The result is read only after confirm, which is what sets it; the hook's return value
        // then stands for the dialog's own.
        dlg.confirm();
        return dlg.result();
    });
}

} // namespace

// The schedule sheet: its pages, start pages, OK / Cancel / Apply, the close box, the broadcast.
class ScheduleSheetTest : public QObject
{
    Q_OBJECT
    const std::string kHistory = "history.dat";
    const std::string kSpecial = "special.dat";

  private slots:

    // Five pages are always there, and each option adds one before the outgoing page. The outgoing
    // page is therefore next to last (7 - 2 = 5 with both options) and the events page is last.
    void sheetHoldsThePagesOfTheOptions_data()
    {
        QTest::addColumn<bool>("hospitality");
        QTest::addColumn<bool>("readers");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("outgoing");
        QTest::newRow("neither") << false << false << 5 << 3;
        QTest::newRow("readers only") << false << true << 6 << 4;
        QTest::newRow("both") << true << true << 7 << 5;
    }
    void sheetHoldsThePagesOfTheOptions()
    {
        QFETCH(bool, hospitality);
        QFETCH(bool, readers);
        QFETCH(int, count);
        QFETCH(int, outgoing);
        UiDoc u;
        buildSampleSchedule(u, hospitality, readers);
        // Moved away on purpose: without this the window might already stand at the current week,
        // and the check after the constructor would prove nothing.
        u.doc->setFirstShownWeek(u.doc->currentWeek() + 30);
        CTabSchedule sheet(*u.doc, u.prompt);
        QCOMPARE(u.doc->firstShownWeek(), u.doc->currentWeek()); // every sheet starts at the current week
        QCOMPARE(sheet.windowTitle(), QStringLiteral("Konsole Pwogram"));
        QCOMPARE(sheet.pageCount(), count);
        QCOMPARE(sheet.tabs()->tabText(outgoing), QStringLiteral("Oratè kap Soti"));
        QCOMPARE(sheet.tabs()->tabText(count - 1), QStringLiteral("Asanble, Vizit Siveyan, elatriye"));
        // The reader page follows the hospitality page, so it sits at 4 with hospitality and moves
        // up to 3 without it.
        if (readers)
            QCOMPARE(sheet.tabs()->tabText(hospitality ? 4 : 3), QStringLiteral("Lektè Toudegad"));
        QCOMPARE(sheet.findChild<QPushButton*>("2")->text(), QStringLiteral("Anile"));
        QVERIFY(sheet.createdPages().empty()); // pages are created when first shown
    }

    void commandsOpenTheSheetOnTheirPage()
    {
        UiDoc u;
        buildSampleSchedule(u);
        using namespace cmd;
        // Compared by kind and not by position, since positions shift with the options.
        const std::pair<int, SheetPage> cases[] = {
            {kSummary, SheetPage::Summary},   {kLocalTalks, SheetPage::LocalTalks},
            {kChairman, SheetPage::Chairman}, {kHospitality, SheetPage::Hospitality},
            {kReader, SheetPage::Reader},     {kOutgoing, SheetPage::Outgoing}};
        for (const auto& [command, kind] : cases) {
            // Reset for every command, so that a sheet that fails to open cannot pass with the
            // previous command's values.
            int shown = -1;
            std::size_t created = 0;
            setModalHook([&](QDialog& d) {
                auto& sheet = dynamic_cast<CTabSchedule&>(d);
                shown = static_cast<int>(sheet.pageKind(sheet.currentPage()));
                created = sheet.createdPages().size();
                return int(QDialog::Rejected);
            });
            // The command hands back what the hook returned for the sheet.
            QCOMPARE(runScheduleCommand(*u.doc, u.prompt, command, nullptr, {}), int(QDialog::Rejected));
            QCOMPARE(shown, static_cast<int>(kind));
            QCOMPARE(created, std::size_t(1)); // only the start page exists at once
        }
        // A page that is not in the sheet opens nothing; the chairman page is always there.
        UiDoc bare;
        // This document has neither hospitality nor readers switched on, so only the five fixed
        // pages exist. The flag shows whether any dialog at all was opened.
        bool opened = false;
        setModalHook([&](QDialog&) {
            opened = true;
            return int(QDialog::Rejected);
        });
        // The answer -1 differs from QDialog::Rejected, which is 0, so "nothing opened" cannot be
        // mistaken for a cancelled sheet. The chairman command afterwards sets the flag, which
        // shows that the hook was in place during the loop.
        for (const int command : {kHospitality, kReader, cmd::kCongregations})
            QCOMPARE(runScheduleCommand(*bare.doc, bare.prompt, command, nullptr, {}), -1);
        QVERIFY(!opened);
        QCOMPARE(runScheduleCommand(*bare.doc, bare.prompt, kChairman, nullptr, {}), int(QDialog::Rejected));
        QVERIFY(opened);
    }

    void okWritesTheWeeksAndEvents()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        CTabSchedule sheet(doc, u.prompt);
        sheet.showPage(2);
        sheet.page(2)->selectRow(7);
        editWeek(doc, s.week(7), [&](HistoryRecord& r) { r.chairman = static_cast<std::uint16_t>(s.louis); });
        // Only the event is stored here; the flags of its week are not touched by hand. The
        // kOtherEvent bit found in history.dat below shows that storing an event also marks the
        // week.
        doc.StoreEvent(sampleEvent(s.week(9), kOtherEvent, "Dedikas Sal"));
        sheet.confirm();
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        // The same week under its two names: s.week(7) is the document's index, s.week(7) + 1 the
        // number written in the file.
        QCOMPARE(int(savedWeek(u.files.get(kHistory), s.week(7) + 1).chairman), s.louis);
        QCOMPARE(int(savedWeek(u.files.get(kHistory), s.week(7) + 1).flags), int(kInUse));
        QCOMPARE(int(savedWeek(u.files.get(kHistory), s.week(9) + 1).flags), int(kOtherEvent | kInUse));
        const std::string special = u.files.get(kSpecial);
        // An event record takes 144 bytes. The sample brings two, so the new one is the third and
        // starts at offset 2 * 144 = 288.
        QCOMPARE(int(special.size()), 3 * 144);
        QCOMPARE(special.substr(2 * 144), bytesOf(sampleEvent(s.week(9), kOtherEvent, "Dedikas Sal")));
        QVERIFY(u.prompt.allAsked());
    }

    void aFailedWriteKeepsTheSheetOpen()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        const std::string before = u.files.get(kHistory);
        CTabSchedule sheet(doc, u.prompt);
        sheet.showPage(1);
        // Shown because the test judges by isVisible; a sheet never shown would look closed from
        // the start.
        sheet.show();
        // This is a copy, so the change reaches the document only through StoreWeek below.
        HistoryRecord edited = doc.WeekRecord(s.week(7));
        edited.chairman = static_cast<std::uint16_t>(s.louis);
        doc.StoreWeek(s.week(7), edited);
        // The write breaks off at the rename step, and history.dat must still match its earlier
        // content byte for byte.
        u.files.failAt(MemoryFiles::Step::Rename);
        u.prompt.expect(str::kWriteFailed, Prompt::AnswerOk); // told once: nothing of it is written
        sheet.confirm();
        QVERIFY(u.prompt.allAsked());
        QVERIFY(sheet.isVisible());
        QCOMPARE(u.files.get(kHistory), before);
        QCOMPARE(int(doc.WeekRecord(s.week(7)).chairman), s.louis); // still in memory
        // With the fault removed, the same sheet is confirmed again without repeating the edit.
        // This works only if the failed attempt kept both the change in memory and the need to
        // write it.
        u.files.failAt(MemoryFiles::Step::None);
        sheet.confirm();
        QVERIFY(!sheet.isVisible());
        QCOMPARE(int(savedWeek(u.files.get(kHistory), s.week(7) + 1).chairman), s.louis);
    }

    void cancelAfterAWeekPageDiscardsTheChanges_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Anile") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelAfterAWeekPageDiscardsTheChanges()
    {
        QFETCH(bool, escape);
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        CTabSchedule sheet(doc, u.prompt);
        // Creating the chairman page is what sets this case apart from the next test, where only
        // the summary and the events page are created and Cancel keeps the changes.
        sheet.showPage(0);
        sheet.showPage(2); // the chairman page
        sheet.show();
        editWeek(doc, s.week(7), [&](HistoryRecord& r) { r.chairman = static_cast<std::uint16_t>(s.louis); });
        // The sample has an assembly in week 2. Deleting it checks that Cancel takes back events
        // as well as week records.
        doc.DeleteEvent(doc.FindEvent(s.week(2)));
        if (escape)
            QTest::keyClick(&sheet, Qt::Key_Escape);
        else
            sheet.findChild<QPushButton*>("2")->click();
        QVERIFY(!sheet.isVisible());
        QCOMPARE(sheet.result(), int(QDialog::Rejected));
        QCOMPARE(int(doc.WeekRecord(s.week(7)).chairman), 0);
        // FindEvent gives 0 when a week has no event. The event and the flags of its week have to
        // come back together.
        QVERIFY(doc.FindEvent(s.week(2)) != 0);
        QCOMPARE(int(doc.WeekRecord(s.week(2)).flags), int(kAssembly | kInUse));
        QVERIFY(u.prompt.allAsked());
    }

    void cancelAfterOnlySummaryAndEventsKeepsTheChanges()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        CTabSchedule sheet(doc, u.prompt);
        sheet.showPage(0);
        sheet.showPage(sheet.pageCount() - 1);
        doc.StoreEvent(sampleEvent(s.week(9), kOtherEvent, "Dedikas Sal"));
        sheet.reject();
        QVERIFY(doc.FindEvent(s.week(9)) != 0); // these pages have no Cancel of their own
        // Kept in memory only: Cancel writes nothing, so the file still holds the two sample
        // events.
        QCOMPARE(u.files.get(kSpecial).size(), std::size_t(2 * 144));
    }

    void applyWritesAndKeepsTheSheetOpen()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        CTabSchedule sheet(doc, u.prompt);
        sheet.showPage(sheet.pageCount() - 1);
        sheet.show();
        auto* applyButton = sheet.findChild<QPushButton*>(ctl::sheet::kApply);
        QVERIFY(!applyButton->isEnabled());
        // Has to come before addEvent, which opens the editor; the hook then picks the week and
        // the kind and confirms.
        scriptEventEditor(10, &CEventDlg::chooseOtherEvent);
        dynamic_cast<CCovisit*>(sheet.page(sheet.pageCount() - 1))->addEvent();
        // The new event is in memory and the file is unchanged, which is the state that enables
        // Apply. A successful apply disables the button again.
        QVERIFY(applyButton->isEnabled());
        QCOMPARE(u.files.get(kSpecial).size(), std::size_t(2 * 144)); // not written yet
        QVERIFY(sheet.apply());
        QVERIFY(sheet.isVisible());
        QVERIFY(!applyButton->isEnabled());
        QCOMPARE(u.files.get(kSpecial).size(), std::size_t(3 * 144));
        // No + 1 here, because s.c is already a week number and not an index.
        QCOMPARE(int(savedWeek(u.files.get(kHistory), s.c + 10).flags), int(kOtherEvent | kInUse));
    }

    void closeBoxIsRefusedWhileOkCloses()
    {
        UiDoc u;
        buildSampleSchedule(u);
        CTabSchedule sheet(*u.doc, u.prompt);
        sheet.show();
        u.prompt.expect(str::kUseOkOrCancel, Prompt::AnswerOk);
        // A new event counts as accepted, so finding it not accepted afterwards means that the
        // sheet itself refused it.
        QCloseEvent close;
        QApplication::sendEvent(&sheet, &close);
        QVERIFY(!close.isAccepted());
        QVERIFY(sheet.isVisible());
        QVERIFY(u.prompt.allAsked());
        // The one expected question has been used up by now, so OK has to manage without another.
        sheet.confirm(); // OK closes without the question
        QVERIFY(!sheet.isVisible());
        QVERIFY(u.prompt.allAsked());
    }

    void broadcastRebuildsEveryCreatedPage()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        CTabSchedule sheet(doc, u.prompt);
        for (const int p : {0, 1, 2})
            sheet.showPage(p);
        sheet.page(1)->selectRow(5);
        // Taken after the pages exist and the row is selected, so only the broadcast is counted.
        const int before[] = {rebuilds(sheet, 0), rebuilds(sheet, 1), rebuilds(sheet, 2)};
        doc.setFirstShownWeek(s.c + 10); // as the summary moves the window
        sheet.broadcastRefresh();
        for (const int p : {0, 1, 2}) {
            QCOMPARE(rebuilds(sheet, p), before[p] + 1);
            // Week number s.c + 10 has index s.c + 9, which every page now shows in row 0.
            QCOMPARE(sheet.page(p)->firstWeekIndex(), s.c + 9);
        }
        QCOMPARE(sheet.page(1)->selectedRow(), 5); // the row stays, now another week
        // Row 5 counted from index s.c + 9 gives s.c + 14.
        QCOMPARE(sheet.page(1)->selectedWeek(), s.c + 14);
        // A broadcast reaches created pages only and does not create the others.
        QVERIFY(sheet.page(3) == nullptr);
        sheet.showPage(3);
        QCOMPARE(dutyPage(sheet, 3)->firstWeekIndex(), s.c + 9); // a later page shows the same weeks
        sheet.showPageAtRow(4, 7);                               // the summary's navigation
        QCOMPARE(sheet.currentPage(), 4);
        // Row 7 of the moved window: s.c + 9 + 7 = s.c + 16.
        QCOMPARE(dutyPage(sheet, 4)->selectedWeek(), s.c + 16);
        QCOMPARE(dutyPage(sheet, 4)->list()->currentRow(), 7);
        // With both options on, as in this sample, the sheet has seven pages and the outgoing page
        // is at 7 - 2 = 5. Row 8 gives s.c + 9 + 8 = s.c + 17 on both pages.
        for (const int editing : {1, sheet.pageCount() - 2}) { // the local talks and outgoing pages
            sheet.showPageAtRow(editing, 8);
            QCOMPARE(sheet.page(editing)->selectedWeek(), s.c + 17);
            QCOMPARE(sheet.page(editing)->findChild<SelectionList*>("1075")->currentRow(), 8);
        }
    }

    void aNewConflictBroadcastsButABroadcastNeverDoes()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        CTabSchedule sheet(doc, u.prompt);
        sheet.showPage(1);
        sheet.showPage(2);
        SchedulePage* local = sheet.page(1);
        DutyPage* chairman = dutyPage(sheet, 2);
        QVERIFY(!local->conflictSeen());
        // The chairman page serves as the detector: rebuilding the local page alone does not touch
        // its count, so a step of one means that the local page sent a broadcast.
        const int seen = chairman->rebuildCount();
        editWeek(doc, s.week(6), [&](HistoryRecord& r) {
            r.outSpeaker[0] = static_cast<std::uint16_t>(s.charles);
        }); // also the speaker
        // The argument tells whether a broadcast caused the rebuild. With false, a change in the
        // conflict state is passed on to the other pages.
        local->rebuild(false);
        QVERIFY(local->conflictSeen());
        QCOMPARE(chairman->rebuildCount(), seen + 1);
        local->rebuild(false); // unchanged: no broadcast
        QCOMPARE(chairman->rebuildCount(), seen + 1);
        editWeek(doc, s.week(6), [&](HistoryRecord& r) { r.outSpeaker[0] = 0; });
        // With true the page updates its own state but stays silent. If it broadcast here too, one
        // broadcast would set off another.
        local->rebuild(true); // changed, but caused by a broadcast
        QVERIFY(!local->conflictSeen());
        QCOMPARE(chairman->rebuildCount(), seen + 1);
        // Asked relative to the page, because the sheet is never shown in this test and isVisible
        // would be false whatever the state.
        QVERIFY(!local->findChild<QWidget*>(ctl::localTalks::kConflict)->isVisibleTo(local));
    }

    void weeksBeforeTheWindowReadEmptyAndStayUnsaved()
    {
        UiDoc u;
        buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        CTabSchedule sheet(doc, u.prompt);
        sheet.showPage(2);
        // As an index the window starts at historyBase - 4, so row 3 is historyBase - 1, the last
        // week before the base.
        doc.setFirstShownWeek(doc.historyBase() - 3); // rows 0..3 lie before the window
        sheet.broadcastRefresh();
        editWeek(doc, doc.historyBase() - 3,
                 [&](HistoryRecord& r) { r.chairman = 1; }); // lost: the scratch week
        // The list holds finished text, so it has to be rebuilt after the edit before the row says
        // anything about the document.
        dutyPage(sheet, 2)->rebuild(false);
        const QString line = dutyPage(sheet, 2)->list()->item(0)->text();
        QVERIFY(line.endsWith(QStringLiteral("\t  ")));
        sheet.confirm();
        // Index historyBase - 3 is week number historyBase - 2. Week 0 in the result means that
        // history.dat has no such record.
        QCOMPARE(int(savedWeek(u.files.get(kHistory), doc.historyBase() - 2).week), 0);
    }

    void editMenuSendsTheMainWindowCommands()
    {
        UiDoc u;
        buildSampleSchedule(u);
        CTabSchedule sheet(*u.doc, u.prompt);
        std::vector<int> sent;
        // The sheet does not carry out these commands itself; it passes their ids to this
        // callback, which here only records them.
        sheet.setMainCommand([&](int command) { sent.push_back(command); });
        sheet.showPage(1);
        QCOMPARE(sheet.findChild<QPushButton*>(ctl::sheet::kEdit)->text(), QStringLiteral("Edite"));
        const auto actions = sheet.editMenu()->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QStringLiteral("Kongregasyons"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Frè"));
        // Each menu action rebuilds the page once after its command, hence + 2 for the two
        // triggers.
        const int rebuilt = rebuilds(sheet, 1);
        actions[0]->trigger();
        actions[1]->trigger();
        QCOMPARE(sent, (std::vector<int>{cmd::kCongregations, cmd::kBrothers}));
        QCOMPARE(rebuilds(sheet, 1), rebuilt + 2); // names may have changed
    }

    // By keys alone: the focus starts on the week list of the page shown, Tab runs through that
    // page before "Edite", OK and "Anile", and a page chosen later gives its week list the focus,
    // unless the tabs themselves have it (their arrows go on choosing pages).
    void theFocusStartsOnTheWeekListOfThePageShown()
    {
        UiDoc u;
        // Both options are on, which fixes the positions used below: 1 local talks, 2 chairman, 5
        // outgoing.
        buildSampleSchedule(u, true, true);
        CTabSchedule sheet(*u.doc, u.prompt);
        sheet.showPage(1);
        sheet.show();
        // The application has a focus widget only while one of its windows is active, so the focus
        // checks have to wait for this.
        QVERIFY(QTest::qWaitForWindowActive(&sheet));
        auto* local = dynamic_cast<CTabPage*>(sheet.page(1));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(local->list()));
        const int row = local->selectedRow();
        QTest::keyClick(local->list(), Qt::Key_Down);
        QCOMPARE(local->selectedRow(), row + 1);

        // Once around: the page (its list first), the sheet's buttons, the tabs, the list again.
        QStringList order;
        QWidget* w = local->list();
        // The walk starts on the list itself, so the empty order lets the first step through;
        // after that, reaching the list again ends it. The limit of 40 stops a focus chain that
        // never comes back.
        for (int i = 0; i < 40 && (order.isEmpty() || w != local->list()); ++i) {
            QTest::keyClick(w, Qt::Key_Tab);
            w = QApplication::focusWidget();
            const QString name = local->isAncestorOf(w)        ? QStringLiteral("page")
                                 : w == sheet.tabs()->tabBar() ? QStringLiteral("tabs")
                                                               : w->objectName();
            // Neighbours with the same name are noted once, so the number of controls on the page
            // does not matter. "page" stands at both ends because the walk leaves from the page
            // and returns to it.
            if (order.isEmpty() || order.back() != name)
                order << name;
        }
        QCOMPARE(order, (QStringList{"page", ctl::sheet::kEdit, ctl::kOk, ctl::kCancel, "tabs", "page"}));

        // Ctrl+Tab pressed in the list moves to the next page, and since the tabs did not have the
        // focus, the new page's list receives it.
        QTest::keyClick(local->list(), Qt::Key_Tab, Qt::ControlModifier); // the chairman page
        QCOMPARE(sheet.currentPage(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(dutyPage(sheet, 2)->list()));
        QTabBar* tabs = sheet.tabs()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(5).center()); // the outgoing page
        auto* outgoing = dynamic_cast<CSched*>(sheet.page(5));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(outgoing->list()));
        QTest::keyClick(outgoing->list(), Qt::Key_Down);
        // The arrow key moves the list's current row, and the page's selection has to follow it.
        QCOMPARE(outgoing->selectedRow(), outgoing->list()->currentRow());
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center()); // the summary
        // For the summary it is enough that the focus lies somewhere inside the page.
        QVERIFY(sheet.page(0)->isAncestorOf(QApplication::focusWidget()));

        // The exception: with the focus on the tabs, the arrow changes the page and the focus
        // stays put, so a second arrow would go on to the next page. Tab then leads into the
        // page's list.
        tabs->setFocus();
        QTest::keyClick(tabs, Qt::Key_Right);
        QCOMPARE(sheet.currentPage(), 1);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tabs));
        QTest::keyClick(tabs, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(local->list()));
    }

    // The fields of a line land on the list's stops; past the last stop, every step pixels.
    void tabbedFieldsLandOnTheirStops()
    {
        QCOMPARE(fieldStarts(1, {100, 200}, 32), (std::vector<int>{0}));
        QCOMPARE(fieldStarts(3, {100, 200}, 32), (std::vector<int>{0, 100, 200}));
        QCOMPARE(fieldStarts(5, {100, 200}, 32), (std::vector<int>{0, 100, 200, 232, 264}));
        // The column is the number of stops at or left of x. With stops 100 and 200, 99 gives 0,
        // 100 already gives 1 and 500 gives 2; a negative x still counts as column 0.
        QCOMPARE(columnOfX(-2, {100, 200}), 0);
        QCOMPARE(columnOfX(99, {100, 200}), 0);
        QCOMPARE(columnOfX(100, {100, 200}), 1);
        QCOMPARE(columnOfX(500, {100, 200}), 2);
    }

    void listBoxesMapPointsToRowsAndColumns()
    {
        CClickListBox click;
        CTipListBox tip;
        for (TabStopList* list : {static_cast<TabStopList*>(&click), static_cast<TabStopList*>(&tip)}) {
            // Stops are given in dialog units and depend on the font, so the pixel positions below
            // are worked out through dialogUnitsToPixels and not written as numbers.
            list->setTabStops({40, 80});
            for (const char* line : {"Jan 06\t12\tDieunel", "Jan 13\t47\tRicardo", "Jan 20\t\tAsanble"})
                list->addLine(line, 7);
            list->resize(400, 200);
            list->show();
        }
        const QRect row1 = click.visualItemRect(click.item(1));
        const int stop1 = TabStopList::kTextMargin + click.dialogUnitsToPixels(40);
        const int stop2 = TabStopList::kTextMargin + click.dialogUnitsToPixels(80);
        // The signal is chosen by its two int arguments, row and then column.
        QSignalSpy clicks(&click, qOverload<int, int>(&CClickListBox::clicked));
        // Sends the press and release straight to the viewport, whose coordinates are also those
        // of visualItemRect. sendEvent returns after the handling, so the spy can be read at once.
        auto release = [&](QPoint at) {
            QMouseEvent press(QEvent::MouseButtonPress, at, click.viewport()->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, {});
            QMouseEvent up(QEvent::MouseButtonRelease, at, click.viewport()->mapToGlobal(at), Qt::LeftButton,
                           {}, {});
            QApplication::sendEvent(click.viewport(), &press);
            QApplication::sendEvent(click.viewport(), &up);
        };
        // Two pixels right of the first stop is column 1, two pixels left of it is column 0, and
        // one past the second stop is column 2.
        release({stop1 + 2, row1.center().y()});
        release({stop1 - 2, row1.center().y()});
        release({stop2 + 1, row1.top() + 1});
        release({5, click.visualItemRect(click.item(2)).bottom() + 40}); // below the last row
        QCOMPARE(clicks.size(), 4);
        // A click below the last row is still reported, with row -1; its x of 5 lies before the
        // first stop, hence column 0.
        const QList<QPair<int, int>> expected{{1, 1}, {1, 0}, {1, 2}, {-1, 0}};
        for (int i = 0; i < 4; ++i)
            QCOMPARE((QPair<int, int>(clicks[i][0].toInt(), clicks[i][1].toInt())), expected[i]);
        // The click on empty space leaves the current row where the earlier clicks put it.
        QCOMPARE(click.currentRow(), 1);
        QCOMPARE(click.lineData(1), 7);

        QSignalSpy hovers(&tip, &CTipListBox::hovered);
        QSignalSpy leaves(&tip, &CTipListBox::left);
        auto move = [&](QPoint at) {
            QMouseEvent ev(QEvent::MouseMove, at, tip.viewport()->mapToGlobal(at), Qt::NoButton, {}, {});
            QApplication::sendEvent(tip.viewport(), &ev);
        };
        const QRect tipRow2 = tip.visualItemRect(tip.item(2));
        move({stop2 + 3, tipRow2.center().y()}); // the first move only starts the tracking
        QCOMPARE(hovers.size(), 0);
        // The same point again: once tracking runs, a move is reported even though the position
        // has not changed.
        move({stop2 + 3, tipRow2.center().y()});
        QCOMPARE(hovers.size(), 1);
        QCOMPARE(hovers[0][0].toInt(), 2);
        QCOMPARE(hovers[0][1].toInt(), 2);
        QCOMPARE(tip.hoverRow(), 2);
        // Leaving clears the hovered row to -1 and ends the tracking as well.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(tip.viewport(), &leave);
        QCOMPARE(leaves.size(), 1);
        QCOMPARE(tip.hoverRow(), -1);
        QVERIFY(!tip.tracking());
    }
};

// The .moc file is included below because a class with Q_OBJECT defined in a .cpp needs its
// generated code in the same translation unit.
OMBRY_QT_TEST(ScheduleSheetTest)
#include "ScheduleSheetTest.moc"
