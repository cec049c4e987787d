/*
 * Drives the local talks page of the schedule sheet with mouse clicks and key presses, then checks
 * the outcome in the stored week records and in the texts and visibility of the controls. Each
 * test builds its own LocalSheet, which fills a document with the sample schedule, gives some
 * brothers prepared talks and opens the sheet on this page, so no test relies on what another left
 * behind. Dialogs are answered by a function given to setModalHook. It has to be set before the
 * click or key that opens the dialog, because the dialog runs and ends inside that call.
 */
#include "support/SheetSupport.h"

#include "platform/qt/Modal.h"
#include "platform/qt/QtText.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "ui/schedule/CCongPickDlg.h"
#include "ui/schedule/CSpeakerPickDlg.h"
#include "ui/schedule/CTabPage.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/schedule/CTalkPickDlg.h"
#include "ui/widgets/CClickListBox.h"
#include "ui/widgets/CTipListBox.h"
#include "ui/widgets/ControlIds.h"
#include "ui/widgets/LineListView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The literals hold accented letters as UTF-8 bytes, so they are decoded explicitly before being
// compared with control texts such as "Rapèl" or "Okap Nò".
QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// Matches on the start of the text, so a caller can look a line up by its first column alone: "
// 47" finds talk 47 whatever follows the number. The first match wins. Without a match the result
// is -1, for which QListWidget::item() gives null, so callers that use the item directly need a
// text that is really in the list.
int rowOfText(const QListWidget* list, const QString& start)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(start))
            return row;
    return -1;
}

// The sheet shown on the local talks page.
struct LocalSheet : SheetOnPage<CTabPage>
{
    // The order matters: the sample has to exist first, because the brothers' ids are read from
    // it, and the prepared talks have to be in the document before the sheet opens on it.
    LocalSheet()
    {
        s = buildSampleSchedule(u);
        prepare(s.charles, {3, 12});
        prepare(s.etienne, {5, 47});
        prepare(s.noel, {101});
        open(pagePosition(SheetPage::LocalTalks, true, true));
    }
    // Hands over a complete set of talks: the buffer starts zeroed, so only the talks listed here
    // are marked in it. Its 32 bytes give 256 bits, room enough for a number such as 101.
    void prepare(int brother, std::initializer_list<int> talks)
    {
        std::uint8_t bits[32] = {};
        for (const int talk : talks)
            setTalkBit(bits, talk, true);
        u.doc->RewriteBrotherTalks(brother, bits);
    }
    CClickListBox* list() { return page->list(); }
    QPushButton* button(const char* id) { return child<QPushButton>(*page, id); }
    QLabel* label(const char* id) { return child<QLabel>(*page, id); }
    // Asks the document on every call, so a check made after a click sees what was stored and not
    // merely what the list displays.
    const HistoryRecord& week(int row) { return doc().WeekRecord(s.week(row)); }
    QString line(int row) { return list()->item(row)->text(); }

    // Ten pixels from the left edge is well before the boxes, the first of which stands at 320
    // dialog units, so this click selects the week without touching a mark.
    void clickRow(int row) { clickAt(row, 10); }
    // A release over the box of a mark ("Mande" 320, "Konfime" 360, "Rapèl" 400 dialog units).
    void clickBox(int row, int stop)
    {
        // The column positions are in dialog units, which depend on the list's font, so they are
        // converted to pixels first. The text margin is added because the columns are counted from
        // where the text starts, and 3 more pixels put the click inside the box instead of on its
        // edge.
        clickAt(row, TabStopList::kTextMargin + list()->dialogUnitsToPixels(stop) + 3);
    }
    // visualItemRect() answers in viewport coordinates, which is why the click is sent to the
    // viewport and not to the list widget itself.
    void clickAt(int row, int x)
    {
        const QRect r = list()->visualItemRect(list()->item(row));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(x, r.center().y()));
    }
};

} // namespace

// The local talks page inside the schedule sheet, driven by clicks.
class LocalTalksPageTest : public QObject
{
    Q_OBJECT

  private slots:

    // Visits one week of each kind and checks which controls it offers. Some buttons have two
    // roles: the one that picks a congregation in the empty week 5 starts an exchange in the
    // planned week 0. That is why texts are checked along with visibility.
    void opensOnTheFirstWeekToPlanWithItsControls()
    {
        LocalSheet t;
        using namespace ctl::localTalks;
        QVERIFY(t.page != nullptr);
        QCOMPARE(t.list()->count(), 26);
        QCOMPARE(t.page->selectedRow(), 5); // rows 0, 1 and 3 are planned; 2 and 4 are special
        QCOMPARE(t.list()->currentRow(), 5);
        QVERIFY(t.button(kChooseTalk)->isVisible());
        QVERIFY(t.button(kChooseSpeaker)->isVisible());
        QCOMPARE(t.button(kCongOrExchange)->text(), q("Chwazi Kongregasyon"));
        QVERIFY(!t.button(kClearOrCancel)->isVisible());
        QVERIFY(!t.button(kTalkHistory)->isVisible()); // no talk in that week
        QVERIFY(!t.button(kContact)->isVisible());
        QVERIFY(t.label(kStarLegend)->isVisible()); // Emmanuel is away in week 3

        t.clickRow(0);
        QCOMPARE(t.page->selectedWeek(), t.s.week(0));
        QCOMPARE(t.button(kCongOrExchange)->text(), q("Echanje"));
        QCOMPARE(t.button(kClearOrCancel)->text(), q("Efase Chwa a"));
        QVERIFY(t.button(kTalkHistory)->isVisible());
        QCOMPARE(t.button(kTalkHistory)->text(), q("Montre Istwa - Diskou 12"));
        QVERIFY(t.button(kContact)->isVisible());
        QVERIFY(t.label(kTalk)->text().endsWith(q("( 12 ) ")));
        QCOMPARE(t.label(kDate)->text(), toQt(t.doc().calendar().FormatWeek(t.s.week(0) + 1, 8, 0)));

        t.clickRow(3); // the unavailable speaker: button 4 takes the legend's place
        QVERIFY(t.button(kAvailability)->isVisible());
        QCOMPARE(t.button(kAvailability)->text(), q("Montre Disponibilite - Emmanuel Noël"));
        QVERIFY(!t.label(kStarLegend)->isVisible());
        QVERIFY(t.line(3).contains(q("\t* Emmanuel Noël\t")));

        t.clickRow(2); // the assembly: nothing to choose
        QVERIFY(!t.button(kChooseTalk)->isVisible());
        QVERIFY(!t.button(kChooseSpeaker)->isVisible());
        QVERIFY(!t.button(kCongOrExchange)->isVisible());
    }

    // A mark is stored as a week number, not as a yes or no: ticking writes the document's first
    // shown week, and 0 means unticked. The marks also depend on each other from left to right, so
    // removing one removes those after it.
    void marksToggleByClickingTheirBoxes()
    {
        LocalSheet t;
        const int first = t.doc().firstShownWeek();
        t.clickBox(5, 320); // "Mande"
        // The int() casts give both sides of QCOMPARE the same type, which it needs to compare
        // them.
        QCOMPARE(int(t.week(5).requested), first);
        QCOMPARE(t.page->selectedRow(), 5);
        // Each box is "[ X", a tab and "]" when ticked, or "[", a tab and "]" when empty. The line
        // ends with the three boxes in the order "Mande", "Konfime", "Rapèl", so this text means
        // that only the first is ticked.
        QVERIFY(t.line(5).endsWith("[ X\t]\t[\t]\t[\t]"));
        QVERIFY(t.list()->hasFocus());
        t.clickBox(5, 360); // "Konfime"
        t.clickBox(5, 400); // "Rapèl"
        QCOMPARE(int(t.week(5).confirmed), first);
        QCOMPARE(int(t.week(5).reminded), first);
        t.clickBox(5, 360); // unticking "Konfime" takes "Rapèl" along, "Mande" stays
        QCOMPARE(int(t.week(5).confirmed), 0);
        QCOMPARE(int(t.week(5).reminded), 0);
        QCOMPARE(int(t.week(5).requested), first);
        t.clickBox(0, 320); // unticking "Mande" clears all three
        QCOMPARE(int(t.week(0).requested), 0);
        QCOMPARE(int(t.week(0).confirmed), 0);
        t.clickBox(5, 200); // the congregation column: nothing
        t.clickBox(2, 320); // an assembly week has no boxes
        QCOMPARE(int(t.week(2).requested), 0);
        QCOMPARE(int(t.week(5).requested), first);
    }

    // Ctrl+M, Ctrl+K and Ctrl+R tick and untick the marks of the selected week as its boxes do,
    // wherever the focus is on the page; the line under the list says so.
    // A picker cancelled by keys leaves the keyboard on the button that opened it, so a second Enter
    // opens it again (on the week list it would press the sheet's OK); a choice gives the list the focus.
    void aCancelledPickerLeavesTheKeyboardOnItsButton()
    {
        // Down moves from row 5 to row 6, where Charles speaks. He was prepared with talks 3 and
        // 12, so talk 12, chosen further down, is one of his.
        LocalSheet t;
        QTest::keyClick(t.list(), Qt::Key_Down);
        int result = QDialog::Rejected;
        int opened = 0;
        // The hook captures `result` by reference, so one hook serves both openings: it cancels
        // the first, and after the variable is changed it selects talk 12 and accepts the second.
        // `opened` proves that each Enter really reached the button.
        setModalHook([&](QDialog& d) {
            ++opened;
            if (result == QDialog::Accepted) // talk 12 of the picker's grid
                if (auto* talks = dynamic_cast<CTalkPickDlg*>(&d)) {
                    CTipListBox* list = talks->talkList();
                    list->item(rowOfText(list, q("  12")))->setSelected(true);
                }
            return result;
        });
        QPushButton* chooseTalk = t.button(ctl::localTalks::kChooseTalk);
        QVERIFY(tabTo(chooseTalk));
        QTest::keyClick(chooseTalk, Qt::Key_Return);
        QCOMPARE(opened, 1);
        QCOMPARE(QApplication::focusWidget(), chooseTalk);
        QVERIFY(t.sheet->isVisible());
        result = QDialog::Accepted;
        QTest::keyClick(chooseTalk, Qt::Key_Return);
        QCOMPARE(opened, 2);
        QVERIFY(t.list()->hasFocus());
    }

    void marksToggleByKeysOnTheSelectedWeek()
    {
        LocalSheet t;
        const QString hint = q("Klavye (semèn ki chwazi a): Ctrl+M Mande, Ctrl+K Konfime, Ctrl+R Rapèl");
        QCOMPARE(t.label(ctl::localTalks::kMarkKeys)->text(), hint);
        QVERIFY(t.label(ctl::localTalks::kMarkKeys)->isVisible());
        QCOMPARE(t.list()->toolTip(), hint);
        // No dialog is expected in this test. Should a key open one after all, the warning names
        // its class and the rejection closes it, so the run does not hang waiting for an answer.
        setModalHook([](QDialog& d) {
            qWarning("%s opened", d.metaObject()->className());
            return int(QDialog::Rejected);
        });
        const int first = t.doc().firstShownWeek();
        QVERIFY(t.list()->hasFocus());
        QTest::keyClick(t.list(), Qt::Key_Down); // row 6: asked, confirmed and reminded
        QCOMPARE(t.page->selectedRow(), 6);
        // Kept for comparison because the sample has already ticked this mark, and the week number
        // it holds need not be `first`.
        const int asked = t.week(6).requested;
        QTest::keyClick(t.list(), Qt::Key_K, Qt::ControlModifier); // "Rapèl" goes along
        QVERIFY(t.line(6).endsWith("[ X\t]\t[\t]\t[\t]"));
        QCOMPARE(int(t.week(6).requested), asked);
        QVERIFY(t.list()->hasFocus());
        // "Rapèl" can be ticked while "Konfime" is empty: after the previous Ctrl+K only "Mande"
        // was left. The Ctrl+M that follows therefore has a later mark to take along.
        QTest::keyClick(t.list(), Qt::Key_R, Qt::ControlModifier);
        QCOMPARE(int(t.week(6).reminded), first);
        QTest::keyClick(t.list(), Qt::Key_M, Qt::ControlModifier); // all three go
        QVERIFY(t.line(6).endsWith("[\t]\t[\t]\t[\t]"));
        QTest::keyClick(t.list(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(int(t.week(6).requested), first);
        QVERIFY(tabTo(t.button(ctl::localTalks::kChooseSpeaker))); // from a button too
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_K, Qt::ControlModifier);
        QCOMPARE(int(t.week(6).confirmed), first);
        QVERIFY(t.line(6).endsWith("[ X\t]\t[ X\t]\t[\t]"));
        QCOMPARE(t.page->selectedRow(), 6);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier); // "Prezidan"
        QCOMPARE(t.sheet->currentPage(), 2);
        // The mark is ticked at this point, so a key that still reached the local talks page would
        // set it to 0 and the next check would fail.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(int(t.week(6).requested), first); // the keys belong to the local talks page
        t.sheet->showPage(1);

        // Showing the page again leaves row 6 selected, so Home goes to a known row before the two
        // steps down to the assembly in row 2.
        QTest::keyClick(t.list(), Qt::Key_Home); // row 0 ...
        QTest::keyClick(t.list(), Qt::Key_Down);
        QTest::keyClick(t.list(), Qt::Key_Down); // ... to the assembly: no boxes
        QCOMPARE(t.page->selectedRow(), 2);
        QTest::keyClick(t.list(), Qt::Key_M, Qt::ControlModifier);
        QCOMPARE(int(t.week(2).requested), 0);
        QVERIFY(t.sheet->isVisible());
    }

    // Covers two ways out of the talk picker. Cancelling leaves talk 47 in the week, while OK with
    // nothing selected stores 0 as the talk and keeps the speaker.
    void theTalkPickerOpensForTheWeekAndItsResultIsStored()
    {
        LocalSheet t;
        t.clickRow(1); // Ricardo Etienne, talk 47
        TalkPickRequest seen;
        setModalHook([&](QDialog& d) {
            // The cast to a reference throws if another kind of dialog opens, so a wrong dialog
            // cannot pass unnoticed.
            auto& dlg = dynamic_cast<CTalkPickDlg&>(d);
            seen.title = fromQt(dlg.windowTitle());
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(t.button(ctl::localTalks::kChooseTalk), Qt::LeftButton);
        // The title is made of the formatted week and the name of the week's speaker, which shows
        // that the picker was opened for the selected row.
        QCOMPARE(toQt(seen.title),
                 toQt(t.doc().calendar().FormatWeek(t.s.week(1) + 1, 2, 0)) + q(" - Ricardo Etienne"));
        QCOMPARE(int(t.week(1).talk), 47); // cancelled: unchanged

        setModalHook([&](QDialog& d) {
            auto& dlg = dynamic_cast<CTalkPickDlg&>(d);
            dlg.talkList()->clearSelection();
            dlg.ok(); // nothing selected: the talk goes
            return dlg.result();
        });
        QTest::mouseClick(t.button(ctl::localTalks::kChooseTalk), Qt::LeftButton);
        QCOMPARE(int(t.week(1).talk), 0);
        QCOMPARE(int(t.week(1).incoming), t.s.etienne);
        // A week without a talk shows two blanks in the talk column, so the columns after it keep
        // their places.
        QVERIFY(t.line(1).contains(q("\t  \tRicardo Etienne\t")));
        QVERIFY(t.list()->hasFocus());
    }

    // A week that already has a congregation offers only that congregation's speakers, so the
    // circuit boxes are hidden. An empty week has nothing to hold the choice to, and there the
    // speaker chosen decides the congregation.
    void theSpeakerPickerIsFixedToTheWeeksCongregation()
    {
        LocalSheet t;
        t.clickRow(0);
        // Both variables start with values the checks below reject, so the test also fails if the
        // hook never runs.
        bool boxes = true;
        int preselected = -1;
        setModalHook([&](QDialog& d) {
            auto& dlg = dynamic_cast<CSpeakerPickDlg&>(d);
            // isHidden() tells whether the widget itself was hidden. isVisible() would not do
            // here, since it is false for every child of a dialog that is not on screen.
            boxes = !dlg.findChild<QWidget*>(ctl::speakerPick::kCircuits)->isHidden();
            auto* speakers = dlg.findChild<LineListView*>(ctl::speakerPick::kSpeakers);
            preselected = speakers->currentRow();
            // OK without a change of row confirms the preselected speaker, so Charles and Jakmèl
            // have to come out exactly as they went in.
            dlg.ok();
            return dlg.result();
        });
        QTest::mouseClick(t.button(ctl::localTalks::kChooseSpeaker), Qt::LeftButton);
        QVERIFY(!boxes);
        QCOMPARE(preselected, 0); // the week's speaker
        QCOMPARE(int(t.week(0).incoming), t.s.charles);
        QCOMPARE(int(t.week(0).cong), t.s.jakmel);

        // A speaker of another congregation for an empty week brings his congregation along.
        t.clickRow(5);
        setModalHook([&](QDialog& d) {
            auto& dlg = dynamic_cast<CSpeakerPickDlg&>(d);
            auto* speakers = dlg.findChild<LineListView*>(ctl::speakerPick::kSpeakers);
            for (int row = 0; row < speakers->count(); ++row)
                if (toQt(speakers->line(row)).startsWith(q("Ricardo")))
                    speakers->setCurrentRow(row);
            dlg.ok();
            return dlg.result();
        });
        QTest::mouseClick(t.button(ctl::localTalks::kChooseSpeaker), Qt::LeftButton);
        QCOMPARE(int(t.week(5).incoming), t.s.etienne);
        QCOMPARE(int(t.week(5).cong), t.s.okap);
    }

    // Row 5 is selected when the sheet opens and is empty, so the button opens the congregation
    // picker without a click on the list first.
    void congregationPickerSetsTheCongregationAndItsSpeaker()
    {
        LocalSheet t;
        const int x = t.s.week(5);
        // The hook is entered twice, the second time from within the first: chooseSpeaker() on the
        // congregation picker opens the speaker picker, which lands in the first branch. Row 0
        // there is the first speaker of the congregation just picked, Ricardo Etienne for "Okap".
        // His OK has to return before the congregation picker has a result.
        setModalHook([&](QDialog& d) {
            if (auto* speakers = dynamic_cast<CSpeakerPickDlg*>(&d)) {
                speakers->findChild<LineListView*>(ctl::speakerPick::kSpeakers)->setCurrentRow(0);
                speakers->ok();
                return speakers->result();
            }
            auto& congs = dynamic_cast<CCongPickDlg&>(d);
            auto* list = congs.findChild<TabStopList*>(ctl::congPick::kCongregations);
            for (int row = 0; row < list->count(); ++row)
                if (list->item(row)->text().startsWith(q("Okap")))
                    list->setCurrentRow(row);
            congs.chooseSpeaker();
            return congs.result();
        });
        QTest::mouseClick(t.button(ctl::localTalks::kCongOrExchange), Qt::LeftButton);
        QCOMPARE(int(t.doc().WeekRecord(x).cong), t.s.okap);
        QCOMPARE(int(t.doc().WeekRecord(x).incoming), t.s.etienne);
        QVERIFY(t.line(5).contains(q("\tRicardo Etienne\tOkap Nò\t")));
    }

    // "Chwazi Kongregasyon" -> a congregation -> "Chwazi yon Oratè..." -> an unavailable brother ->
    // "Chwazi yon Diskou" -> talk 47: the talk is in the week at once, OK is refused, and the two
    // pickers are cancelled (by their buttons or by Esc). The page then shows the talk in the week's
    // line and in static 1090 alike, which is what the sheet's OK stores.
    void aTalkWrittenInsideCancelledPickersShowsOnThePage_data()
    {
        // The test below runs once for each row: with false the pickers are closed by their cancel
        // buttons, with true by Esc.
        QTest::addColumn<bool>("byKeys");
        QTest::newRow("Anile") << false;
        QTest::newRow("Esc") << true;
    }
    void aTalkWrittenInsideCancelledPickersShowsOnThePage()
    {
        QFETCH(bool, byKeys);
        LocalSheet t;
        t.clickRow(6);
        // Without this the button would start an exchange, since row 6 is planned in the sample.
        QTest::mouseClick(t.button(ctl::localTalks::kClearOrCancel), Qt::LeftButton); // a cleared week
        // Makes Etienne away in this very week, so the speaker picker refuses its OK and stays
        // open.
        t.doc().AddUnavailable(t.s.etienne, t.s.week(6) + 1);
        const auto close = [byKeys](QDialog& d) {
            if (byKeys)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                QTest::mouseClick(child<QPushButton>(d, ctl::kCancel), Qt::LeftButton);
        };
        QStringList opened;
        // Runs three times, nested: the click on "choose speaker" or "choose talk" inside one call
        // opens the next dialog and returns only when that one is closed. `opened` therefore lists
        // the dialogs from the outermost to the innermost.
        setModalHook([&](QDialog& d) {
            opened << d.metaObject()->className();
            // This test clicks inside the dialogs, so they have to be on screen and laid out
            // before item positions mean anything. If a window does not appear, the dialog is
            // rejected and the checks after the outer click fail, so the test does not hang.
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            if (auto* congs = dynamic_cast<CCongPickDlg*>(&d)) {
                auto* list = child<TabStopList>(d, ctl::congPick::kCongregations);
                const QRect r = list->visualItemRect(list->item(rowOfText(list, q("Okap Nò"))));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseClick(child<QPushButton>(d, ctl::congPick::kChooseSpeaker), Qt::LeftButton);
                close(*congs);
            } else if (auto* speakers = dynamic_cast<CSpeakerPickDlg*>(&d)) {
                auto* list = child<LineListView>(d, ctl::speakerPick::kSpeakers);
                const QRect r = list->visualRect(list->model()->index(0, 0)); // "* Ricardo Etienne"
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                QTest::mouseClick(child<QPushButton>(d, ctl::speakerPick::kChooseTalk), Qt::LeftButton);
                if (speakers->isVisible()) // OK was refused: he is away that week
                    close(*speakers);
            } else if (auto* talks = dynamic_cast<CTalkPickDlg*>(&d)) {
                CTipListBox* list = talks->talkList();
                const QRect r = list->visualItemRect(list->item(rowOfText(list, q("  47"))));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                // Accepting the innermost picker is what writes talk 47 into the week. The two
                // pickers around it are still open then and get cancelled afterwards.
                QTest::mouseClick(child<QPushButton>(d, ctl::kOk), Qt::LeftButton);
            }
            return d.result();
        });
        // The expected question has to be announced before the click, because it is asked while
        // the click is still running.
        t.u.prompt.expect(str::kNotAvailable, Prompt::AnswerOk);
        QTest::mouseClick(t.button(ctl::localTalks::kCongOrExchange), Qt::LeftButton);
        QVERIFY(t.u.prompt.allAsked());
        QCOMPARE(opened, (QStringList{"CCongPickDlg", "CSpeakerPickDlg", "CTalkPickDlg"}));
        QCOMPARE(int(t.week(6).talk), 47);
        // The talk stays, but the cancelled pickers store neither a speaker nor a congregation. In
        // the list line this shows as two empty columns between "47" and the first box.
        QCOMPARE(int(t.week(6).incoming) + t.week(6).cong, 0);
        QVERIFY(t.line(6).contains(q("\t47\t\t\t[")));
        QVERIFY(t.label(ctl::localTalks::kTalk)->text().endsWith(q("( 47 ) ")));
    }

    // An exchange takes two steps: the button remembers the selected week as the source, and the
    // next click on a suitable week swaps talk, speaker and congregation. Row 0 (Charles, talk 12)
    // and row 1 (Etienne, talk 47) trade places here, and both weeks lose their marks.
    void exchangeSwapsTwoVisitsAndClearsTheirMarks()
    {
        LocalSheet t;
        using namespace ctl::localTalks;
        t.clickRow(0);
        QTest::mouseClick(t.button(kCongOrExchange), Qt::LeftButton);
        // The source is held as a week number, not as a row. While no exchange is waiting the
        // optional is empty.
        QCOMPARE(t.page->exchangeSource(), std::optional<int>(t.s.week(0)));
        QVERIFY(t.label(kExchangePrompt)->isVisible());
        QCOMPARE(t.label(kExchangePrompt)->text(), q("Chanje ak yon lòt Oratè Dieunel Charles oubyen -> "));
        QVERIFY(!t.button(kChooseTalk)->isVisible());
        QCOMPARE(t.button(kClearOrCancel)->text(), q("Anile Echanj la"));
        t.clickRow(2); // an assembly cannot take part: still waiting
        QVERIFY(t.page->exchangeSource().has_value());
        t.clickRow(1);
        QVERIFY(!t.page->exchangeSource().has_value());
        QCOMPARE(int(t.week(0).talk), 47);
        QCOMPARE(int(t.week(0).incoming), t.s.etienne);
        QCOMPARE(int(t.week(0).cong), t.s.okap);
        QCOMPARE(int(t.week(1).talk), 12);
        QCOMPARE(int(t.week(1).incoming), t.s.charles);
        // The bitwise OR of the three marks is 0 only if each of them is 0.
        for (const int row : {0, 1})
            QCOMPARE(int(t.week(row).requested | t.week(row).confirmed | t.week(row).reminded), 0);
        QVERIFY(!t.label(kExchangePrompt)->isVisible());

        // Started and cancelled: nothing changes.
        QTest::mouseClick(t.button(kCongOrExchange), Qt::LeftButton);
        QTest::mouseClick(t.button(kClearOrCancel), Qt::LeftButton);
        QVERIFY(!t.page->exchangeSource().has_value());
        // With the exchange cancelled this click merely selects row 6. One that was still waiting
        // would be carried out by it, and talks 3 and 12 would not be where the next checks look
        // for them.
        t.clickRow(6);
        QCOMPARE(int(t.week(6).talk), 3);
        QCOMPARE(int(t.week(1).talk), 12);
    }

    // The six fields are joined by OR, so a single one left over makes the result differ from 0.
    // Afterwards the clear button disappears, as there is nothing left to clear.
    void clearEmptiesTheWeek()
    {
        LocalSheet t;
        t.clickRow(6);
        QTest::mouseClick(t.button(ctl::localTalks::kClearOrCancel), Qt::LeftButton);
        const HistoryRecord& r = t.week(6);
        QCOMPARE(int(r.talk | r.incoming | r.cong | r.requested | r.confirmed | r.reminded), 0);
        QVERIFY(!t.button(ctl::localTalks::kClearOrCancel)->isVisible());
        QVERIFY(t.line(6).endsWith("\t  \t\t\t[\t]\t[\t]\t[\t]"));
    }

    // Away and chairman in the same week: only the star shows, yet the conflict is named.
    void anUnavailableSpeakerWhoIsAlsoChairmanShowsTheStarAndNamesTheDuty()
    {
        LocalSheet t;
        // The record is copied, changed in one field and stored as a whole, so the talk and the
        // speaker of the week are kept. Noel is that speaker already, and making him chairman too
        // creates the conflict.
        HistoryRecord r = t.week(3);
        r.chairman = static_cast<std::uint16_t>(t.s.noel);
        t.doc().StoreWeek(t.s.week(3), r);
        // The record was stored behind the page's back, so the page has to rebuild its lines
        // before they can show the new state.
        t.page->rebuild(false);
        QVERIFY(t.line(3).contains(q("\t* Emmanuel Noël\t")));
        QVERIFY(t.page->conflictSeen());
        t.clickRow(3);
        using namespace ctl::localTalks;
        QVERIFY(t.button(kAvailability)->isVisible());
        QVERIFY(!t.label(kStarLegend)->isVisible());
        QVERIFY(t.label(kConflict)->isVisible());
        QVERIFY(t.label(kConflict)->text().startsWith(q("# Konfli Orè - ")));
        QVERIFY(t.label(kConflict)->text().endsWith(q(" - Prezidan - Oratè")));
        t.clickRow(5); // another week: the legend alone
        QCOMPARE(t.label(kConflict)->text(), q("# Konfli Orè"));
    }

    void arrowKeysMoveTheWeekAndCancelDiscardsTheChanges()
    {
        LocalSheet t;
        t.list()->setFocus();
        QTest::keyClick(t.list(), Qt::Key_Down);
        QCOMPARE(t.page->selectedRow(), 6);
        QCOMPARE(t.button(ctl::localTalks::kCongOrExchange)->text(), q("Echanje"));
        QVERIFY(tabTo(t.button(ctl::localTalks::kClearOrCancel)));
        QTest::keyClick(t.button(ctl::localTalks::kClearOrCancel), Qt::Key_Return); // "Efase Chwa a", not OK
        QVERIFY(t.sheet->isVisible());
        // The cleared week is in the document at once, while the sheet is still open. Cancelling
        // therefore has to bring the old record back, which the checks after Esc confirm.
        QCOMPARE(int(t.week(6).talk), 0);
        QTest::keyClick(t.sheet.get(), Qt::Key_Escape);
        QVERIFY(!t.sheet->isVisible());
        QCOMPARE(int(t.week(6).talk), 3); // reloaded from history.dat
        QCOMPARE(int(t.week(6).incoming), t.s.charles);
    }

    // Week 3 has a speaker who is away and a talk, so the contact, availability and talk history
    // buttons can all be pressed. The hook notes each class name in turn, which checks that every
    // button opens its own view.
    void buttonsOpenTheViewsOfTheWeeksSpeakerAndTalk()
    {
        LocalSheet t;
        t.clickRow(3);
        QStringList opened;
        setModalHook([&](QDialog& d) {
            opened << d.metaObject()->className();
            return int(QDialog::Rejected);
        });
        using namespace ctl::localTalks;
        for (const char* id : {kContact, kAvailability, kTalkHistory})
            QTest::mouseClick(t.button(id), Qt::LeftButton);
        QCOMPARE(opened, (QStringList{"CContactDlg", "CAvailabilityDlg", "CLocalTalkHistoryDlg"}));
        QVERIFY(!t.button(kSpeakerHistory)->isVisible()); // his first visit
    }
};

// The class with Q_OBJECT is defined in this .cpp file, so the output of moc has to be included at
// the end of it.
OMBRY_QT_TEST(LocalTalksPageTest)
#include "LocalTalksPageTest.moc"
