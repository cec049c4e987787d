// The week chooser: its lists and defaults in each mode, the caption following the choice, OK and
// the export button.
#include "exchange/ScheduleTextExport.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "support/SampleSchedule.h"
#include "support/UiSupport.h"
#include "ui/reports/CWeekChooserDlg.h"
#include "ui/widgets/SelectionList.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

class WeekChooserDlgTest : public QObject
{
    Q_OBJECT
  private slots:
    void everyModeFillsItsListsAndDefaults();
    void choosingACountRetitlesAndOkReturnsTheChoice();
    void exportWritesTheChosenWeeksAndCancels();
};

void WeekChooserDlgTest::everyModeFillsItsListsAndDefaults()
{
    UiDoc ui;
    const int c = ui.doc->currentWeek();
    struct Case
    {
        WeekChooserMode mode;
        // firstIndex is the week index kept in the first line; weekLine and countLine are the rows
        // selected at the start. Week indexes count from 0, so week number c has index c - 1: in
        // the first three modes the list starts at c - 5 and row 4 gives c - 5 + 4 = c - 1, while
        // the chart's list starts at 0 and has it at row c - 1.
        int weekLines, firstIndex, countLines, weekLine, countLine;
        bool exportShown;
    };
    // With nothing planned the default count line is 1 (two weeks) in the first two modes.
    const Case cases[] = {{WeekChooserMode::Default, 26, c - 5, 52, 4, 1, true},
                          {WeekChooserMode::Calendar, 26, c - 5, 52, 4, 1, false},
                          {WeekChooserMode::CallList, 39, c - 5, 18, 4, 1, false},
                          {WeekChooserMode::Chart, c + 26, 0, 144, c - 1, 35, false}};
    for (const Case& k : cases) {
        CWeekChooserDlg dlg(*ui.doc, k.mode);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        auto* weeks = child<SelectionList>(dlg, ctl::weekChooser::kWeeks);
        auto* counts = child<SelectionList>(dlg, ctl::weekChooser::kCounts);
        QCOMPARE(weeks->count(), k.weekLines);
        QCOMPARE(weeks->item(0)->data(Qt::UserRole).toInt(), k.firstIndex);
        QCOMPARE(counts->count(), k.countLines);
        QCOMPARE(weeks->currentRow(), k.weekLine);
        QCOMPARE(weeks->currentItem()->data(Qt::UserRole).toInt(), c - 1); // the current week
        QCOMPARE(counts->currentRow(), k.countLine);
        QCOMPARE(child<QPushButton>(dlg, ctl::weekChooser::kExport)->isVisible(), k.exportShown);
        QCOMPARE(dlg.firstWeekIndex(), c - 1);
        // Row n of the counts stands for n + 1 weeks: row 1 gives two weeks, the chart's row 35
        // gives 36.
        QCOMPARE(dlg.weekCount(), k.countLine + 1);
        // The title opens with the count, as in "2 Semèn Kòmanse "; the text after it is not
        // checked.
        QVERIFY(dlg.windowTitle().startsWith(QString::number(k.countLine + 1) + " Semèn Kòmanse "));
    }
}

void WeekChooserDlgTest::choosingACountRetitlesAndOkReturnsTheChoice()
{
    UiDoc ui;
    const int c = ui.doc->currentWeek();
    CWeekChooserDlg dlg(*ui.doc, WeekChooserMode::Default);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* weeks = child<SelectionList>(dlg, ctl::weekChooser::kWeeks);
    auto* counts = child<SelectionList>(dlg, ctl::weekChooser::kCounts);
    // The Down key is sent to the week list, so first make sure that a user's key would land there
    // too.
    QVERIFY(weeks->hasFocus());
    // Moves from row 4 to row 5, so the index goes from c - 1 to c, which is what the dialog
    // returns after OK.
    QTest::keyClick(weeks, Qt::Key_Down); // the week after the current one
    // The row has to be scrolled into view first, or its centre could lie outside the viewport and
    // the click would miss it.
    counts->scrollToItem(counts->item(7));
    QTest::mouseClick(counts->viewport(), Qt::LeftButton, {},
                      counts->visualItemRect(counts->item(7)).center());
    QVERIFY(dlg.windowTitle().startsWith("8 Semèn Kòmanse "));
    QTest::keyClick(child<QPushButton>(dlg, ctl::kOk), Qt::Key_Return);
    QCOMPARE(dlg.result(), int(QDialog::Accepted));
    QCOMPARE(dlg.firstWeekIndex(), c);
    QCOMPARE(dlg.weekCount(), 8);
}

void WeekChooserDlgTest::exportWritesTheChosenWeeksAndCancels()
{
    UiDoc ui;
    buildSampleSchedule(*ui.doc);
    CWeekChooserDlg dlg(*ui.doc, WeekChooserMode::Default);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    auto* counts = child<SelectionList>(dlg, ctl::weekChooser::kCounts);
    // Row 2 stands for three weeks, the count handed to scheduleText() below.
    counts->scrollToItem(counts->item(2));
    QTest::mouseClick(counts->viewport(), Qt::LeftButton, {},
                      counts->visualItemRect(counts->item(2)).center());
    // The export reports its success in a message, so the answer must be set up before the click.
    ui.prompt.expect(str::kScheduleExported, Prompt::AnswerOk);
    QTest::mouseClick(child<QPushButton>(dlg, ctl::weekChooser::kExport), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected)); // the caller shows no report
    const std::string text = ui.files.get(kScheduleTextFile);
    // The expected text starts at index currentWeek() - 1, the week selected by default, since
    // this test changes only the count.
    QCOMPARE(text, scheduleText(*ui.doc, ui.doc->currentWeek() - 1, 3));
    QCOMPARE(int(std::count(text.begin(), text.end(), '\n')), 5); // header, empty line, 3 weeks
}

OMBRY_QT_TEST(WeekChooserDlgTest)
#include "WeekChooserDlgTest.moc"
