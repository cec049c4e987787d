/*
 * Drives the event editor and the special-events page of the schedule sheet through their own
 * controls, then checks the widgets and the stored document. Editor tests build a CEventDlg
 * directly, pick a week and a kind, and call confirm(). Page tests click the buttons of CCovisit,
 * and scriptEditor() answers the dialog that opens inside the click. Expected questions are queued
 * on the prompt before the step that raises them, and allAsked() closes the account afterwards.
 * The split of work is checked too: the editor clears duties that conflict with the event, while
 * the page stores the event itself.
 */
#include "support/DocEdits.h"
#include "support/ScheduleSupport.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/StringTable.h"
#include "support/QtTestMain.h"
#include "ui/schedule/CCovisit.h"
#include "ui/schedule/CEventDlg.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/widgets/CClickListBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace week_flags;

namespace {

// Visibility as the dialog sets it (whether or not the dialog itself is shown).
bool shown(QWidget& dlg, const char* id)
{
    // isHidden() looks at the widget's own state and not at its parents. An assembly is expected
    // to give false for the group and for all three boxes, so hiding the group alone would not
    // satisfy that check.
    return !child<QWidget>(dlg, id)->isHidden();
}

bool checked(QWidget& dlg, const char* id)
{
    return child<QCheckBox>(dlg, id)->isChecked();
}

// Entry 0 is the "Chwazi Semèn" placeholder, so entry n stands for week index currentWeek() + n -
// 1. Entry 1 is the current index itself, and entry 9 is that index plus 8.
void chooseWeek(QWidget& dlg, int entry)
{
    child<QComboBox>(dlg, ctl::eventEditor::kWeek)->setCurrentIndex(entry);
}

// The event editor opened through runModal, driven by `script`, then its OK.
void scriptEditor(std::function<void(CEventDlg&)> script)
{
    // The script is captured by value because the hook runs later, when the code under test opens
    // its dialog, and by then the caller's lambda may be gone. Set the hook before the click that
    // opens the editor.
    setModalHook([script](QDialog& d) {
        // Casting to a reference makes a dialog of another class throw std::bad_cast instead of
        // being scripted by mistake.
        auto& dlg = dynamic_cast<CEventDlg&>(d);
        script(dlg);
        dlg.confirm();
        // Gives the caller of the dialog the result that confirm() left: Accepted if it went
        // through, otherwise still 0.
        return dlg.result();
    });
}

// The schedule sheet shown on its special-events page.
struct EventsPage
{
    CTabSchedule sheet;
    CCovisit* page = nullptr;

    // The events page is taken to be the last page of the sheet. If another page is put behind it,
    // the cast yields null and open() returns false, so the test stops at its first check.
    EventsPage(CObDoc& doc, Prompt& prompt) : sheet(doc, prompt)
    {
        const int last = sheet.pageCount() - 1;
        sheet.showPage(last);
        page = dynamic_cast<CCovisit*>(sheet.page(last));
    }
    bool open()
    {
        sheet.show();
        // Waits for an active window, because QApplication::focusWidget() and the key events of
        // the focus test depend on one.
        return page && QTest::qWaitForWindowActive(&sheet);
    }
    void click(const char* button) { QTest::mouseClick(child<QPushButton>(*page, button), Qt::LeftButton); }
    void clickRow(int row)
    {
        QListWidget* list = page->list();
        // Item views take mouse input on their viewport, and visualItemRect() is in viewport
        // coordinates, so the click goes there and not to the list widget.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }
    // No selection means four things at once: no current row, event week 0, and both the change
    // and delete buttons hidden. The page must keep them in step after every rebuild of the list.
    bool noSelection() const
    {
        return page->list()->currentRow() == -1 && page->selectedEventWeek() == 0 &&
               !shown(*page, ctl::events::kChange) && !shown(*page, ctl::events::kDelete);
    }
};

} // namespace

// The event editor and the special-events page.
class EventDlgTest : public QObject
{
    Q_OBJECT
  private slots:

    void newEventStartsWithNothingChosen()
    {
        UiDoc u;
        // The flag true opens the editor for a new event. The record passed with it carries a
        // week, a kind and a name so that the checks below can show that none of them reaches the
        // fields.
        CEventDlg dlg(*u.doc, u.prompt, true, sampleEvent(1400, kAssembly, "ignored"));
        auto* week = child<QComboBox>(dlg, ctl::eventEditor::kWeek);
        // The placeholder plus 104 weeks.
        QCOMPARE(week->count(), 105);
        QCOMPARE(week->currentIndex(), 0);
        QCOMPARE(week->itemText(0), QStringLiteral("Chwazi Semèn"));
        QCOMPARE(week->itemText(1),
                 toQt(u.doc->calendar().FormatWeek(u.doc->currentWeek() + 1, kWithYear | kShortMonth, 0)));
        for (const char* id :
             {ctl::eventEditor::kAssembly, ctl::eventEditor::kCircuitVisit, ctl::eventEditor::kOther})
            QVERIFY(!child<QRadioButton>(dlg, id)->isChecked());
        QVERIFY(child<QLineEdit>(dlg, ctl::eventEditor::kName)->text().isEmpty());
        for (const char* id : {ctl::eventEditor::kPermissions, ctl::eventEditor::kChairman,
                               ctl::eventEditor::kHost, ctl::eventEditor::kReader})
            QVERIFY(shown(dlg, id));
        QVERIFY(!checked(dlg, ctl::eventEditor::kChairman) && !checked(dlg, ctl::eventEditor::kHost) &&
                !checked(dlg, ctl::eventEditor::kReader));
    }

    // Each row names the radio button to click and the state it must leave behind. The order
    // inside the two lists matters, since the test builds its own lists in the same order before
    // comparing them.
    void kindsSetTheirPermissionsFieldsAndLabel_data()
    {
        QTest::addColumn<QString>("kind"); // its radio button
        QTest::addColumn<QString>("label");
        QTest::addColumn<QList<bool>>("visible"); // group, chairman, host, reader
        QTest::addColumn<QList<bool>>("ticked");  // chairman, host, reader
        QTest::newRow("assembly") << ctl::eventEditor::kAssembly << "Asanble"
                                  << QList<bool>{false, false, false, false}
                                  << QList<bool>{false, false, false};
        // A visit ticks chairman and host by default, but hides the reader box and unticks it,
        // although the test ticked it beforehand.
        QTest::newRow("visit") << ctl::eventEditor::kCircuitVisit << "Vizit Siveyan"
                               << QList<bool>{true, true, true, false} << QList<bool>{true, true, false};
        QTest::newRow("other") << ctl::eventEditor::kOther << "Evènman Espesyal"
                               << QList<bool>{true, true, true, true} << QList<bool>{false, false, false};
    }
    void kindsSetTheirPermissionsFieldsAndLabel()
    {
        QFETCH(QString, kind);
        QFETCH(QString, label);
        QFETCH(QList<bool>, visible);
        QFETCH(QList<bool>, ticked);
        UiDoc u;
        CEventDlg dlg(*u.doc, u.prompt, true, zeroRecord<SpecialEventRecord>());
        dlg.show();
        // The clicks below are real mouse events, so the window has to be exposed first.
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        QTest::mouseClick(child<QCheckBox>(dlg, ctl::eventEditor::kReader),
                          Qt::LeftButton); // defaults replace what was ticked
        QVERIFY(checked(dlg, ctl::eventEditor::kReader));
        // A name already typed is replaced by the label of the kind chosen next.
        child<QLineEdit>(dlg, ctl::eventEditor::kName)->setText(QStringLiteral("Fr. Alexis"));
        QTest::mouseClick(child<QRadioButton>(dlg, qPrintable(kind)), Qt::LeftButton);
        QCOMPARE(child<QLineEdit>(dlg, ctl::eventEditor::kName)->text(), label);
        QCOMPARE(
            (QList<bool>{shown(dlg, ctl::eventEditor::kPermissions), shown(dlg, ctl::eventEditor::kChairman),
                         shown(dlg, ctl::eventEditor::kHost), shown(dlg, ctl::eventEditor::kReader)}),
            visible);
        QCOMPARE(
            (QList<bool>{checked(dlg, ctl::eventEditor::kChairman), checked(dlg, ctl::eventEditor::kHost),
                         checked(dlg, ctl::eventEditor::kReader)}),
            ticked);
    }

    void editModeShowsTheEvent()
    {
        UiDoc u;
        const int c = u.doc->currentWeek();
        // The name is given with the single byte E9 for é, and the field must show it as proper
        // Unicode text. The week c + 5 must come up as entry 6, because the placeholder takes
        // entry 0.
        CEventDlg dlg(
            *u.doc, u.prompt, false,
            sampleEvent(c + 5, kOverseerVisit | kKeepChairman, "Fr. Alexis D\xE9sir", "Kenbe Lafwa"));
        QCOMPARE(child<QComboBox>(dlg, ctl::eventEditor::kWeek)->currentIndex(), 6);
        QVERIFY(child<QRadioButton>(dlg, ctl::eventEditor::kCircuitVisit)->isChecked());
        QCOMPARE(child<QLineEdit>(dlg, ctl::eventEditor::kName)->text(), QStringLiteral("Fr. Alexis Désir"));
        QCOMPARE(child<QLineEdit>(dlg, ctl::eventEditor::kTalkTitle)->text(), QStringLiteral("Kenbe Lafwa"));
        QVERIFY(checked(dlg, ctl::eventEditor::kChairman) && !checked(dlg, ctl::eventEditor::kHost));
        QVERIFY(!shown(dlg, ctl::eventEditor::kReader));
        dlg.confirm(); // nothing to clear in that week
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // The ticked chairman box comes back as kKeepChairman and the unticked host box adds no
        // flag, so an unchanged event leaves the editor with the flags it came with.
        QCOMPARE(int(dlg.event().flags), int(kOverseerVisit | kKeepChairman));
        QCOMPARE(int(dlg.event().weekIndex), c + 5);
        QVERIFY(u.prompt.allAsked());
    }

    // Three dialogs cover the refusals: a kind without a week, a week without a kind, and an
    // existing event whose week is no longer in the list. A refusal leaves the dialog usable, so
    // the first one is accepted at the end once its week is chosen.
    void okRefusesAMissingWeekOrKind()
    {
        UiDoc u;
        const int c = u.doc->currentWeek();
        CEventDlg dlg(*u.doc, u.prompt, true, zeroRecord<SpecialEventRecord>());
        u.prompt.expect(str::kNoWeek, Prompt::AnswerOk);
        dlg.chooseAssembly();
        dlg.confirm();
        chooseWeek(dlg, 3);
        CEventDlg noKind(*u.doc, u.prompt, true, zeroRecord<SpecialEventRecord>());
        chooseWeek(noKind, 3);
        u.prompt.expect(str::kNoEventKind, Prompt::AnswerOk);
        noKind.confirm();
        // An event of the current week shows no usable week when it is changed.
        CEventDlg current(*u.doc, u.prompt, false, sampleEvent(c - 1, kAssembly, "Asanble"));
        QCOMPARE(child<QComboBox>(current, ctl::eventEditor::kWeek)->currentIndex(), 0);
        u.prompt.expect(str::kNoWeek, Prompt::AnswerOk);
        current.confirm();
        QVERIFY(u.prompt.allAsked());
        for (QDialog* d : {static_cast<QDialog*>(&noKind), static_cast<QDialog*>(&current)})
            QCOMPARE(d->result(), 0); // still open
        dlg.confirm();                // now with a week
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    // The same conflict is answered both ways. OK clears the week's duties and accepts the dialog;
    // Cancel must leave the week's record identical byte for byte.
    void conflictsAreClearedOnlyWithConsent_data()
    {
        QTest::addColumn<bool>("consent");
        QTest::newRow("OK") << true;
        QTest::newRow("Anile") << false;
    }
    void conflictsAreClearedOnlyWithConsent()
    {
        QFETCH(bool, consent);
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        // A copy, not a reference: it has to hold the state from before confirm() for the
        // comparison in the Cancel case.
        const HistoryRecord before = doc.WeekRecord(s.week(1));
        CEventDlg dlg(doc, u.prompt, true, zeroRecord<SpecialEventRecord>());
        chooseWeek(dlg, 1); // the week after the current one: row 1 of the sheet
        dlg.chooseOtherEvent();
        u.prompt.expect(str::kScheduleChangeHead, consent ? Prompt::AnswerOk : Prompt::AnswerCancel);
        dlg.confirm();
        QVERIFY(u.prompt.allAsked());
        // The question must name the people who would lose a duty that week, so that consent is
        // given knowingly.
        const std::string& question = u.prompt.asked().at(0);
        for (const char* name :
             {"Ricardo Etienne", "Jean-Baptiste Pierre", "Anne Rose Dorval", "Wilner Joseph"})
            QVERIFY2(question.find(name) != std::string::npos, name);
        const HistoryRecord& after = doc.WeekRecord(s.week(1));
        if (consent) {
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
            QVERIFY(!after.incoming && !after.talk && !after.cong && !after.chairman && !after.host &&
                    !after.reader);
            QCOMPARE(int(after.outSpeaker[0]), s.joseph); // outgoing speakers are not the event's business
        } else {
            QCOMPARE(dlg.result(), 0);
            QCOMPARE(bytesOf(after), bytesOf(before));
        }
        QCOMPARE(doc.FindEvent(s.week(1)), 0); // the page stores, not the editor
    }

    // Only permissions that are off lead to a question. With host unticked the text mentions the
    // host but not the chairman; after Cancel, ticking it again removes the conflict and the same
    // dialog is accepted.
    void visitKeepsChairmanAndHostUnlessUnticked()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        HistoryRecord w = doc.WeekRecord(s.week(7));
        w.chairman = static_cast<std::uint16_t>(s.pierre);
        w.host = static_cast<std::uint16_t>(s.hostAnne);
        doc.StoreWeek(s.week(7), w);
        CEventDlg dlg(doc, u.prompt, true, zeroRecord<SpecialEventRecord>());
        chooseWeek(dlg, 7);
        dlg.chooseOverseerVisit();
        // This has to follow chooseOverseerVisit(), because choosing a kind resets the boxes to
        // its defaults and would tick host again.
        child<QCheckBox>(dlg, ctl::eventEditor::kHost)->setChecked(false);
        u.prompt.expect(str::kScheduleChangeHead, Prompt::AnswerCancel);
        dlg.confirm();
        QVERIFY(u.prompt.asked().at(0).find("* Anile Ospitalite Anne Rose Dorval *") != std::string::npos);
        QVERIFY(u.prompt.asked().at(0).find("Prezidan") == std::string::npos);
        child<QCheckBox>(dlg, ctl::eventEditor::kHost)->setChecked(true);
        dlg.confirm(); // both permissions on: no question
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(int(doc.WeekRecord(s.week(7)).host), s.hostAnne);
    }

    // Choosing a visit ticks chairman and host; switching to an assembly must drop both. Otherwise
    // the hidden boxes would still protect the two duties and leave their flags in the event.
    void assemblyAfterAVisitDropsThePermissions()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        HistoryRecord w = doc.WeekRecord(s.week(7));
        w.chairman = static_cast<std::uint16_t>(s.pierre);
        w.host = static_cast<std::uint16_t>(s.hostAnne);
        doc.StoreWeek(s.week(7), w);
        CEventDlg dlg(doc, u.prompt, true, zeroRecord<SpecialEventRecord>());
        chooseWeek(dlg, 7);
        dlg.chooseOverseerVisit();
        dlg.chooseAssembly();
        u.prompt.expect(str::kScheduleChangeHead, Prompt::AnswerOk);
        dlg.confirm();
        const std::string& question = u.prompt.asked().at(0);
        QVERIFY(question.find("* Anile Prezidan Jean-Baptiste Pierre *") != std::string::npos);
        QVERIFY(question.find("* Anile Ospitalite Anne Rose Dorval *") != std::string::npos);
        // Compared for equality, so a leftover keep flag from the visit would fail here.
        QCOMPARE(int(dlg.event().flags), int(kAssembly));
        QVERIFY(!doc.WeekRecord(s.week(7)).chairman && !doc.WeekRecord(s.week(7)).host);
    }

    void aFullTableRefusesBeforeClearingAnything()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        // Fills the table to its capacity. Each pass uses a new week, starting 200 past the
        // current one and so beyond the 104 weeks the editor offers; the weeks chosen below are
        // not touched by the filler.
        for (int i = 0; doc.events().events().size() < doc.events().capacity(); ++i)
            doc.StoreEvent(sampleEvent(s.c + 200 + i, kOtherEvent, "Lòt"));
        const HistoryRecord before = doc.WeekRecord(s.week(1));
        CEventDlg dlg(doc, u.prompt, true, zeroRecord<SpecialEventRecord>());
        chooseWeek(dlg, 1);
        dlg.chooseAssembly();
        // The full table is the one prompt expected here. If the editor asked about conflicts
        // first, consent could clear the week for an event that then has no room.
        u.prompt.expect(str::kTableFull, Prompt::AnswerOk);
        dlg.confirm();
        QVERIFY(u.prompt.allAsked());
        QCOMPARE(dlg.result(), 0);
        QCOMPARE(bytesOf(doc.WeekRecord(s.week(1))), bytesOf(before));
        chooseWeek(dlg, 4); // the week of the visit: replacing always fits
        u.prompt.expect(str::kScheduleChangeHead, Prompt::AnswerOk);
        dlg.confirm();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
    }

    void pageAddsChangesAndDeletesByWeek()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        CObDoc& doc = *u.doc;
        EventsPage p(doc, u.prompt);
        QVERIFY(p.open());
        auto* list = p.page->list();
        auto* apply = child<QPushButton>(p.sheet, ctl::sheet::kApply);
        QCOMPARE(list->count(), 2);
        QVERIFY(p.noSelection() && !apply->isEnabled());

        // Entry 9 is week s.c + 8, later than both sample events, so the new event is expected as
        // the last row, item 2.
        scriptEditor([](CEventDlg& d) { chooseWeek(d, 9), d.chooseOtherEvent(); });
        p.click(ctl::events::kAdd);
        QCOMPARE(list->count(), 3);
        QCOMPARE(int(doc.WeekRecord(s.c + 8).flags), int(kOtherEvent | kInUse));
        QVERIFY(p.noSelection() && apply->isEnabled());
        QVERIFY(list->item(2)->text().endsWith(QStringLiteral("\tEvènman Espesyal")));

        // Adding for the week of the visit replaces it (its chairman and host give way).
        scriptEditor([](CEventDlg& d) { chooseWeek(d, 4), d.chooseAssembly(); });
        // Queued before the click, because the page opens the editor, runs the script and confirms
        // it all within p.click().
        u.prompt.expect(str::kScheduleChangeHead, Prompt::AnswerOk);
        p.click(ctl::events::kAdd);
        QCOMPARE(list->count(), 3);
        QCOMPARE(int(doc.events().events()[1].flags), int(kAssembly));

        // Moved to another week, the event is stored there and the old one stays.
        p.clickRow(0);
        QCOMPARE(p.page->selectedEventWeek(), s.week(2));
        QVERIFY(shown(*p.page, ctl::events::kChange) && shown(*p.page, ctl::events::kDelete));
        // Only the week changes, to s.c + 11; kind and name stay as loaded from the event. That is
        // why the new entry, last of four, must carry the old event's name.
        scriptEditor([](CEventDlg& d) { chooseWeek(d, 12); });
        p.click(ctl::events::kChange);
        QCOMPARE(list->count(), 4);
        QVERIFY(doc.FindEvent(s.week(2)) && doc.FindEvent(s.c + 11));
        QVERIFY(getText(doc.events().events()[3].name) == "Asanble Sikonskripsyon");
        QVERIFY(p.noSelection());

        // Deleting keeps the week's assignments and clears its event flags.
        editWeek(doc, s.week(2), [&](HistoryRecord& r) { r.chairman = static_cast<std::uint16_t>(s.louis); });
        p.clickRow(0);
        p.click(ctl::events::kDelete);
        QCOMPARE(doc.FindEvent(s.week(2)), 0);
        QCOMPARE(int(doc.WeekRecord(s.week(2)).flags), int(kInUse));
        QCOMPARE(int(doc.WeekRecord(s.week(2)).chairman), s.louis);
        QCOMPARE(list->count(), 3);
        QVERIFY(p.noSelection());
        QVERIFY(u.prompt.allAsked());
    }

    // After a rebuild the list has no selection; the focus that Tab gives it chooses none either.
    void tabbingIntoTheRebuiltListChoosesNoEvent()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        EventsPage p(*u.doc, u.prompt);
        QVERIFY(p.open());
        scriptEditor([](CEventDlg& d) { chooseWeek(d, 9), d.chooseOtherEvent(); });
        p.click(ctl::events::kAdd);
        QCOMPARE(p.page->list()->count(), 3);
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(*p.page, ctl::events::kAdd));
        // Adding left the focus on its button, and the list comes just before it in the tab order.
        // Qt item views can make the first row current when they gain focus without one, which
        // would show the change and delete buttons for an event nobody chose.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), p.page->list());
        QVERIFY(p.noSelection());
        QTest::keyClick(p.page->list(), Qt::Key_Delete); // no key of the list deletes
        QCOMPARE(p.page->list()->count(), 3);

        QTest::keyClick(p.page->list(), Qt::Key_Down); // now the user chooses the first event
        QCOMPARE(p.page->selectedEventWeek(), s.week(2));
        // The delete button is hidden without a selection, so Tab can reach it only after the Down
        // key has chosen a row.
        QWidget* remove = child<QWidget>(*p.page, ctl::events::kDelete);
        QVERIFY(tabTo(remove));
        QTest::keyClick(remove, Qt::Key_Return); // Enter on "Efase" deletes it, nothing else
        QCOMPARE(u.doc->FindEvent(s.week(2)), 0);
        QCOMPARE(p.page->list()->count(), 2);
        // Enter must be used up by the focused button; if it also reached a default button of the
        // sheet, the sheet could close.
        QVERIFY(p.sheet.isVisible());
    }

    void shownEditorKeepsTheWeekOfItsEvent()
    {
        UiDoc u;
        const SampleSchedule s = buildSampleSchedule(u);
        // The second sample event is the visit of row 4. Showing the dialog and running its
        // pending events must not move the event to another week.
        CEventDlg dlg(*u.doc, u.prompt, false, u.doc->events().events()[1]);
        dlg.show();
        QApplication::processEvents();
        QCOMPARE(int(dlg.event().weekIndex), s.week(4));
    }
};

OMBRY_QT_TEST(EventDlgTest)
#include "EventDlgTest.moc"
