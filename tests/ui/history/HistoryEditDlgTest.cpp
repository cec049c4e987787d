/*
 * Operates the history editing dialog with real mouse and key events, then checks its widgets, its
 * editor and the document behind it. The dialog works on its own copy of the weeks: changes show
 * at once in d.editor() and reach the document only when OK is pressed. Most tests fill a week,
 * open the dialog, go to that week through the combo and click buttons. Buttons that open a list
 * of brothers or talks are answered by a modal hook set before the click, and messages by answers
 * queued in u->prompt.
 */
#include "platform/qt/Modal.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "support/TalkHistorySupport.h"
#include "ui/brothers/CBrotherListDlg.h"
#include "ui/history/CHistoryEditDlg.h"
#include "ui/schedule/UpDownControl.h"
#include "ui/talks/CTalkListDlg.h"
#include "ui/widgets/LineListView.h"
#include "ui/widgets/SelectionList.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

#include <cstring>

namespace {

using namespace ctl::historyEdit;

// Answers the brothers list with brother `id` and records its mode.
void answerBrother(int id, int* mode = nullptr)
{
    // The hook runs later, inside the click that opens the list, so id and the pointer are
    // captured by value. What mode points to must still exist then.
    setModalHook([id, mode](QDialog& d) {
        auto& dlg = dynamic_cast<CBrotherListDlg&>(d);
        if (mode)
            *mode = dlg.mode();
        // A warning and not QVERIFY, since that macro returns without a value and this lambda has
        // to return a result. The test goes on, and the comparison after it fails.
        if (!dlg.selectBrother(id))
            qWarning("brother %d is not listed", id);
        dlg.choose();
        return dlg.result();
    });
}

// Reads the names from the widget, not from the editor, so the refresh of the list is tested too.
QStringList lines(const CHistoryEditDlg& d)
{
    QStringList out;
    auto* list = child<SelectionList>(d, kOutgoing);
    for (int row = 0; row < list->count(); ++row)
        out << list->item(row)->text();
    return out;
}

void click(const CHistoryEditDlg& d, const char* id)
{
    auto* b = child<QPushButton>(d, id);
    // On failure this leaves click() only: the test is marked as failed, but its remaining lines
    // still run.
    QVERIFY2(b->isVisible(), id);
    // A real click also covers the connection from the button to its handler, which calling the
    // handler would skip.
    QTest::mouseClick(b, Qt::LeftButton);
}

// True only while the dialog itself is on screen, so show() must come first.
bool shown(const CHistoryEditDlg& d, const char* id)
{
    return child<QWidget>(d, id)->isVisible();
}

} // namespace

// As the dialogs are shown here, focus, key presses and visibility act as they do for a user.
// Every slot starts from a newly built document.
class HistoryEditDlgTest : public QObject
{
    Q_OBJECT

    UiDoc* u = nullptr;
    World w{};
    CObDoc& doc() { return *u->doc; }
    QString name(int id) { return toQt(doc().BrotherNameById(id, false)); }
    // The week as the document holds it, in contrast to d.editor().week(), which includes edits
    // not yet confirmed.
    const HistoryRecord& stored(int weekIndex) { return doc().weeks().WeekRecord(weekIndex); }

  private slots:
    void init()
    {
        u = new UiDoc;
        w = buildWorld(doc());
    }
    void cleanup() { delete u; }

    // The week list opens on the week before the current one, with the focus; the arrow keys, the
    // list and "Anvan" / "Apre" change the week, which stop at the ends.
    void weeksChangeByKeysAndButtons()
    {
        CHistoryEditDlg d(doc(), u->prompt);
        d.show();
        // Qt reports no focus widget until the window is active, so the focus check has to wait
        // for this.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto* weeks = child<QComboBox>(d, kWeeks);
        QCOMPARE(QApplication::focusWidget(), weeks);
        const HistoryEditor& e = d.editor();
        // currentWeek() counts from 1 and week indexes from 0: if it returned 10, the current week
        // would have index 9 and the one before it index 8.
        QCOMPARE(e.weekIndex(), doc().currentWeek() - 2);
        QCOMPARE(weeks->currentIndex(), e.entry());
        // The entry number is zero-based, so a count of entry + 32 means that 31 weeks follow the
        // opening one.
        QCOMPARE(weeks->count(), e.entry() + 32);
        const auto date = [&](int x) { return toQt(week(doc(), x, kWithYear)); };
        QCOMPARE(weeks->currentText(), date(e.weekIndex()));
        QCOMPARE(d.windowTitle(), toQt(cp("Jakmèl - ")) + date(e.weekIndex()));

        const int start = e.entry();
        QTest::keyClick(weeks, Qt::Key_Down);
        // One step down and two clicks back end one entry before the start, which shows that keys
        // and buttons move the same position.
        QCOMPARE(e.entry(), start + 1);
        click(d, kPrevious);
        click(d, kPrevious);
        QCOMPARE(e.entry(), start - 1);
        QCOMPARE(weeks->currentIndex(), start - 1);
        QCOMPARE(d.windowTitle(), toQt(cp("Jakmèl - ")) + date(e.weekIndex()));

        QTest::keyClick(weeks, Qt::Key_End);
        QCOMPARE(e.entry(), weeks->count() - 1);
        click(d, kNext); // "Apre" on the last week
        QCOMPARE(e.entry(), weeks->count() - 1);
        QCOMPARE(weeks->currentIndex(), weeks->count() - 1);
        QTest::keyClick(weeks, Qt::Key_Home);
        // "Anvan" on the first week has to stay at entry 0.
        click(d, kPrevious);
        QCOMPARE(e.entry(), 0);
    }

    // Edits reach the document on OK only; "Anile" drops every week edited.
    void okCommitsTheChangedWeeksAndCancelDropsThem()
    {
        const int x = doc().currentWeek() - 2;
        // Cancel is tried first because both passes share one document; after an OK pass the
        // stored weeks would no longer be empty.
        for (const bool ok : {false, true}) {
            CHistoryEditDlg d(doc(), u->prompt);
            d.show();
            int mode = 0;
            answerBrother(w.fritz, &mode);
            click(d, kChairman);
            // The button decides the mode in which the brothers list opens: 6 for the chairman, 4
            // for the visiting speaker.
            QCOMPARE(mode, 6);
            QCOMPARE(child<QPushButton>(d, kChairman)->text(), toQt(cp("Prezidan - Fritz Ogisten")));
            // Changing the week must keep the edit just made, so that a single OK or Cancel covers
            // both weeks.
            click(d, kNext);
            answerBrother(w.wilner, &mode);
            click(d, kVisiting);
            QCOMPARE(mode, 4);
            QCOMPARE(child<QPushButton>(d, kVisiting)->text(), toQt(cp("Oratè - Wilnè Jozèf")));
            QVERIFY(shown(d, kClearWeek));
            QCOMPARE(stored(x).chairman, 0); // nothing is stored while the dialog is open
            click(d, ok ? ctl::kOk : ctl::kCancel);
            QVERIFY(!d.isVisible());
            QCOMPARE(int(stored(x).chairman), ok ? w.fritz : 0);
            QCOMPARE(int(stored(x + 1).incoming), ok ? w.wilner : 0);
            // Nobody entered a congregation: choosing the visiting speaker fills in his own.
            QCOMPARE(int(stored(x + 1).cong), ok ? w.okap : 0);
        }
        // OK must also write the file, not only change the document in memory.
        QVERIFY(!u->files.get("history.dat").empty());
        QVERIFY(u->prompt.allAsked());
    }

    // A week with gaps between its places lists them without gaps; the spin control moves the
    // selection; replacing a speaker with himself keeps his talk and destination, and adding one
    // already listed changes nothing.
    void outgoingPlacesWithoutGaps()
    {
        const int x = w.f - 2; // Pyè Lwi in place 4, no talk
        // Places before, between and after the two occupied ones stay empty, so row numbers and
        // place numbers differ in this week.
        setOutgoing(doc(), x, 1, w.jean, w.okap, 2);
        CHistoryEditDlg d(doc(), u->prompt);
        d.show();
        // The combo starts at firstWeekIndex, so that has to be subtracted: with a first week of
        // 100, week 130 is entry 30.
        child<QComboBox>(d, kWeeks)->setCurrentIndex(x - d.editor().list().firstWeekIndex);
        QCOMPARE(lines(d), (QStringList{name(w.jean), name(w.pierre)}));
        QVERIFY(shown(d, kSpin));
        QCOMPARE(child<QPushButton>(d, kOutgoingTalk)->text(),
                 toQt(doc().TalkText(2, TalkParts::Number | TalkParts::TalkWord)));
        QCOMPARE(child<QPushButton>(d, kDestination)->text(), toQt(cp("Kongregasyon - Okap Nò")));

        auto* list = child<SelectionList>(d, kOutgoing);
        auto* spin = child<UpDownControl>(d, kSpin);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 1);
        // This place has no talk, so the button shows the bare word without a number.
        QCOMPARE(child<QPushButton>(d, kOutgoingTalk)->text(), toQt(cp("Diskou")));
        QCOMPARE(child<QPushButton>(d, kDestination)->text(), toQt(cp("Kongregasyon - Okap Nò")));
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(list->currentRow(), 0);

        answerBrother(w.jean);
        click(d, kReplace); // himself
        // He is on row 0 but in place 1: the list closes the gaps for display, while the record
        // keeps its places until something is changed.
        QCOMPARE(int(d.editor().week().outTalk[1]), 2);
        QCOMPARE(int(d.editor().week().outCong[1]), w.okap);
        answerBrother(w.pierre);
        click(d, kAdd); // already listed
        QCOMPARE(lines(d), (QStringList{name(w.jean), name(w.pierre)}));
        // Edits that come to nothing must not mark the week as changed.
        QVERIFY(d.editor().changedWeeks().empty());

        // A brother can hold only one place in a week, so this is refused and the places stay as
        // they were.
        answerBrother(w.pierre);
        click(d, kReplace); // Jean's place goes to Pyè, who holds another one: refused
        QVERIFY(d.editor().changedWeeks().empty());
    }

    // A seventh speaker is refused with a message; removing a line moves the later places up.
    void aFullWeekTakesNobodyMore()
    {
        const int x = w.f + 5;
        // w.jean must not be among the six, or he would be turned away as already listed before
        // the full week mattered.
        const int six[] = {w.fritz, w.wilner, w.rony, w.makenson, w.jacques, w.arnold};
        // Talks 10 to 15 follow the places, so a talk number later tells whose place it was.
        for (int k = 0; k < kOutgoingSlots; ++k)
            setOutgoing(doc(), x, k, six[k], w.okap, 10 + k);
        CHistoryEditDlg d(doc(), u->prompt);
        d.show();
        child<QComboBox>(d, kWeeks)->setCurrentIndex(x - d.editor().list().firstWeekIndex);
        QCOMPARE(lines(d).size(), 6);
        answerBrother(w.jean);
        // Queued before the click, because the message is answered while the click is still being
        // handled.
        u->prompt.expect(str::kNoFreeOutgoingSlot, Prompt::AnswerOk);
        click(d, kAdd);
        QVERIFY(u->prompt.allAsked());
        QCOMPARE(lines(d).size(), 6);
        QVERIFY(d.editor().changedWeeks().empty());

        auto* list = child<SelectionList>(d, kOutgoing);
        // Item views take mouse events on their viewport, and visualItemRect gives coordinates
        // relative to it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        QCOMPARE(d.editor().line(), 1);
        click(d, kRemove);
        QCOMPARE(lines(d), (QStringList{name(w.fritz), name(w.rony), name(w.makenson), name(w.jacques),
                                        name(w.arnold)}));
        // He was third, with talk 10 + 2 = 12, and is now in place 1; the last place is left
        // empty.
        QCOMPARE(int(d.editor().week().outTalk[1]), 12); // Woni's talk moved up with him
        QCOMPARE(int(d.editor().week().outSpeaker[kOutgoingSlots - 1]), 0);
        // The selection stays on row 1, which now shows the next speaker.
        QCOMPARE(list->currentRow(), 1);
    }

    // The outgoing talk is chosen among his talks, starting at the current one.
    void theOutgoingTalkComesFromHisTalks()
    {
        const int x = w.f - 9; // Jean Batis, talk 1, to Okap Nò
        CHistoryEditDlg d(doc(), u->prompt);
        d.show();
        child<QComboBox>(d, kWeeks)->setCurrentIndex(x - d.editor().list().firstWeekIndex);
        int preselected = 0;
        // The hook notes the row the list opened on before moving to another one; after that the
        // preselection could no longer be seen.
        setModalHook([&](QDialog& dialog) {
            auto& dlg = dynamic_cast<CTalkListDlg&>(dialog);
            auto* list = dlg.findChild<LineListView*>(ctl::talkList::kList);
            // The line data is the talk number less one, so talk 1 is stored as 0, and the loop
            // below looks for 2 to find talk 3.
            preselected = list->itemData(list->currentRow()) + 1;
            for (int row = 0; row < list->count(); ++row)
                if (list->itemData(row) == 3 - 1)
                    list->setCurrentRow(row);
            dlg.ok();
            return dlg.result();
        });
        click(d, kOutgoingTalk);
        QCOMPARE(preselected, 1);
        QCOMPARE(int(d.editor().week().outTalk[0]), 3);
        QCOMPARE(child<QPushButton>(d, kOutgoingTalk)->text(),
                 toQt(doc().TalkText(3, TalkParts::Number | TalkParts::TalkWord)));
    }

    // "Efase" empties the week but its number and hides itself; OK stores the empty week.
    void clearingAWeek()
    {
        const int x = w.f - 9;
        CHistoryEditDlg d(doc(), u->prompt);
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        child<QComboBox>(d, kWeeks)->setCurrentIndex(x - d.editor().list().firstWeekIndex);
        QVERIFY(shown(d, kClearWeek));
        click(d, kClearWeek);
        QVERIFY(!shown(d, kClearWeek));
        // The clicked button has just hidden itself, so the focus needs a visible place to go, and
        // the Return key below relies on it.
        QCOMPARE(QApplication::focusWidget(), child<QWidget>(d, kWeeks));
        QVERIFY(lines(d).isEmpty());
        // These controls act on a selected outgoing line, and there is none left.
        QVERIFY(!shown(d, kReplace) && !shown(d, kRemove) && !shown(d, kOutgoingTalk) && !shown(d, kSpin));
        QCOMPARE(child<QPushButton>(d, kVisiting)->text(), toQt(cp("Oratè")));
        QTest::keyClick(child<QWidget>(d, kWeeks), Qt::Key_Return); // OK is the default button
        QVERIFY(!d.isVisible());
        HistoryRecord empty{};
        // The record keeps the week number counted from 1, so index 40 would hold 41. Clearing
        // must not lose it.
        empty.week = static_cast<std::uint16_t>(x + 1);
        // Comparing the whole record also catches a leftover in a field that no button shows.
        QCOMPARE(std::memcmp(&stored(x), &empty, sizeof empty), 0);
    }
};

OMBRY_QT_TEST(HistoryEditDlgTest)
#include "HistoryEditDlgTest.moc"
