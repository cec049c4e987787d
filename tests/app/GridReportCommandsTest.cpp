// The commands of the talk dates list, the local talk chart and the reader schedule in the main
// window: what each shows, what it keeps until it runs again, and the chart's chooser.
#include "app/CMainFrame.h"
#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "reports/RecordingSurface.h"
#include "rules/CommandIds.h"
#include "support/DocEdits.h"
#include "support/QtTestMain.h"
#include "support/ReportFrame.h"
#include "support/SampleSchedule.h"
#include "support/UiSupport.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"
#include "ui/widgets/SelectionList.h"

#include <QPushButton>
#include <QTest>

namespace {

struct Frame : ReportFrame<>
{
    // `weekIndex` counts from 0 but FormatWeek is given a number counting from 1: index 0 is
    // passed as 1.
    std::string date(int weekIndex, unsigned options)
    {
        return u.doc->calendar().FormatWeek(weekIndex + 1, options, 0);
    }
    // Reads the record, lets `fill` change it and stores it back, so the fields that `fill` does
    // not touch keep their values.
    void setWeek(int weekIndex, auto fill)
    {
        HistoryRecord r = u.doc->WeekRecord(weekIndex);
        fill(r);
        u.doc->StoreWeek(weekIndex, r);
    }
};

} // namespace

class GridReportCommandsTest : public QObject
{
    Q_OBJECT
  private slots:

    void talkDatesKeepTheirTableUntilTheCommandRunsAgain()
    {
        Frame f;
        f.frame.runCommand(cmd::kTalkDates);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::TalkDates);
        QVERIFY(f.pane().pageCount() > 1);
        // Thirty weeks before the sample's first week, a date the report does not draw until the
        // command runs after the edit.
        const int week = f.s.week(0) - 30;
        f.setWeek(week, [&](HistoryRecord& r) {
            r.talk = 60, r.incoming = static_cast<std::uint16_t>(f.s.charles);
        });
        const std::string date = f.date(week, kShortMonth);
        // Redraws without running the command: the new talk is already in the document, so the
        // missing date shows that the pane draws from the stored table.
        f.pane().refresh();
        QVERIFY2(!f.draws(date), "the table the command computed stays");
        f.frame.runCommand(cmd::kTalkDates);
        QVERIFY(f.draws(date));
    }

    void theChartShowsTheChosenWeeksAndACancelLeavesTheView()
    {
        Frame f;
        f.frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f.frame));
        // Puts a report in the view first, so that the cancelled chart has something to leave in
        // place.
        f.frame.runCommand(cmd::kTalkDates);
        answerWeekChooser(ctl::kCancel, 36);
        f.frame.runCommand(cmd::kLocalTalkSheet);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::TalkDates);
        // The row counts from 0, so row 36 stands for 37 weeks, which take two pages.
        answerWeekChooser(ctl::kOk, 36); // 37 weeks from the current one
        f.frame.runCommand(cmd::kLocalTalkSheet);
        QCOMPARE(f.pane().report(), ReportType::LocalTalkChart);
        QCOMPARE(f.pane().pageCount(), 2);
        QVERIFY(f.draws(f.u.doc->BrotherNameById(f.s.etienne, false)));
    }

    void theReaderScheduleKeepsItsCountUntilTheCommandRunsAgain()
    {
        Frame f;
        // Readers in weeks 0, 1 and 3: two rows, weeks 2 and 3 on the right.
        f.frame.runCommand(cmd::kReaderSchedule);
        QCOMPARE(f.view().mode(), ViewMode::Report);
        QCOMPARE(f.pane().report(), ReportType::ReaderSchedule);
        // The edit comes after the command has fixed the number of rows. Two rows on each side
        // hold weeks 0 to 3, so week 5 has no place until the command runs again; five rows on
        // each side hold weeks 0 to 9.
        for (int r : {5, 6, 7, 8, 9})
            f.setWeek(f.s.week(r),
                      [&](HistoryRecord& w) { w.reader = static_cast<std::uint16_t>(f.s.joseph); });
        const std::string later = f.date(f.s.week(5), kShortMonth | kWithYear);
        f.pane().refresh();
        // Week 3 still being drawn shows that the refresh did produce the schedule, so the absence
        // of week 5 below is not just an empty page.
        QVERIFY(f.draws(f.date(f.s.week(3), kShortMonth | kWithYear)));
        QVERIFY(!f.draws(later));
        f.frame.runCommand(cmd::kReaderSchedule); // 8 weeks: five rows, weeks 5 to 9 on the right
        QVERIFY(f.draws(later));
    }

    void theReaderScheduleNeedsReaders()
    {
        Frame f;
        // With the readers option at 0 the command opens no report, and the view stays on the
        // board it started with. The option has to be set before the command runs.
        editOptions(*f.u.doc, [](GeneralSettings& o) { o.readers = 0; });
        f.frame.runCommand(cmd::kReaderSchedule);
        QCOMPARE(f.view().mode(), ViewMode::Board);
    }
};

OMBRY_QT_TEST(GridReportCommandsTest)
#include "GridReportCommandsTest.moc"
