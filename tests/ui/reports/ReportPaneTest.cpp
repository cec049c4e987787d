// The report pane: the print date it hands the reports.
#include "support/QtTestMain.h"
#include "support/UiSupport.h"
#include "ui/reports/CReportPane.h"

#include <QTest>

class ReportPaneTest : public QObject
{
    Q_OBJECT
  private slots:
    void printDateIsTodayOrTheEmptyDateWhenTodayIsNoDate();
};

// Today's date text reaches the print date when it is a date; a text that is none (a month 13 or 0
// from the clock, a year the text cannot hold) gives the empty date, not a date that cannot be.
void ReportPaneTest::printDateIsTodayOrTheEmptyDateWhenTodayIsNoDate()
{
    struct Case
    {
        LocalDate clock;
        LocalDate printed;
    };
    const Case cases[] = {{{2025, 1, 6}, {2025, 1, 6}},
                          {{2099, 12, 31}, {2099, 12, 31}},
                          {{2026, 13, 1}, LocalDate{}},
                          {{2026, 0, 5}, LocalDate{}},
                          {{1999, 12, 31}, LocalDate{}}};
    for (const Case& c : cases) {
        UiDoc u;
        u.clock = FixedClock(c.clock);
        CReportPane pane(*u.doc);
        const LocalDate d = pane.context().today;
        const QString trace = QString("%1-%2-%3").arg(c.clock.year).arg(c.clock.month).arg(c.clock.day);
        QVERIFY2(d.year == c.printed.year && d.month == c.printed.month && d.day == c.printed.day,
                 qPrintable(trace + QString(" printed %1-%2-%3").arg(d.year).arg(d.month).arg(d.day)));
    }
}

OMBRY_QT_TEST(ReportPaneTest)
#include "ReportPaneTest.moc"
