#include "support/SheetSupport.h"

#include "platform/qt/QtText.h"
#include "rules/SummaryRules.h"
#include "store/StringIds.h"
#include "support/QtTestMain.h"
#include "ui/schedule/CColorButton.h"
#include "ui/schedule/CSummaryGrid.h"
#include "ui/schedule/CTDlg.h"
#include "ui/schedule/CTabSchedule.h"
#include "ui/schedule/UpDownControl.h"
#include "ui/widgets/SelectionList.h"

#include <QLabel>
#include <QPushButton>
#include <QStyleOptionSpinBox>
#include <QTest>

namespace {

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

// The sheet shown on the summary page of the sample schedule.
struct SummarySheet : SheetOnPage<CTDlg>
{
    explicit SummarySheet(bool hospitality = true, bool readers = true)
    {
        s = buildSampleSchedule(u, hospitality, readers);
        open(pagePosition(SheetPage::Summary, hospitality, readers));
    }
    CSummaryGrid* grid() { return page->grid(); }
    int w() { return grid()->width(); }
    int h() { return page->layoutHeight(); }
    // The middle of a row's band at x.
    QPoint rowPoint(int x, int row) { return {x, summaryRowTop(row, h()) + (h() / 21) / 2}; }
    void click(QPoint at) { QTest::mouseClick(grid(), Qt::LeftButton, {}, at); }
    void backToSummary()
    {
        sheet->showPage(0);
        QApplication::processEvents();
    }
    QColor pixel(int x, int y) { return grid()->grab().toImage().pixelColor(x, y); }
};

QColor qColour(Rgb c)
{
    return {c.r, c.g, c.b};
}

} // namespace

// The summary page inside the schedule sheet: its window moves, its two views, its grid.
class SummaryPageTest : public QObject
{
    Q_OBJECT

  private slots:
    // The window moves by 10 weeks within its bounds, and every week page follows it.
    void spinMovesTheWholeSheetWithinItsBounds()
    {
        SummarySheet t;
        CObDoc& doc = t.doc();
        t.sheet->showPage(2);
        t.backToSummary();
        auto* spin = child<UpDownControl>(*t.page, ctl::summary::kSpin);
        spin->setFocus();
        QTest::keyClick(spin, Qt::Key_Down);
        QCOMPARE(doc.firstShownWeek(), t.s.c + 10);
        QCOMPARE(t.sheet->page(2)->firstWeekIndex(), t.s.c + 9);
        QCOMPARE(child<QLabel>(*t.page, ctl::summary::kStartsOn)->text(),
                 q("Kòmanse\n") + toQt(doc.calendar().FormatWeek(t.s.c + 10, kShortMonth, 0)));
        QStyleOptionSpinBox arrows; // the arrows answer the mouse too
        arrows.initFrom(spin);
        arrows.subControls = QStyle::SC_All;
        arrows.buttonSymbols = QAbstractSpinBox::UpDownArrows;
        arrows.frame = true;
        const QRect up =
            spin->style()->subControlRect(QStyle::CC_SpinBox, &arrows, QStyle::SC_SpinBoxUp, spin);
        QTest::mouseClick(spin, Qt::LeftButton, {}, up.center());
        QCOMPARE(doc.firstShownWeek(), t.s.c);
        for (int i = 0; i < 20; ++i)
            QTest::keyClick(spin, Qt::Key_Down);
        QCOMPARE(doc.firstShownWeek(), t.s.c + 150);
        QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(doc.firstShownWeek(), t.s.c + 140);
        for (int i = 0; i < 80; ++i)
            QTest::keyClick(spin, Qt::Key_Up);
        QCOMPARE(doc.firstShownWeek(), int(doc.historyBase()));
        QCOMPARE(t.sheet->page(2)->firstWeekIndex(), doc.historyBase() - 1);
        t.sheet->showPage(1); // a page created later shows the same weeks
        QCOMPARE(t.sheet->page(1)->firstWeekIndex(), doc.historyBase() - 1);
    }

    // Enter on the focused view button switches the view and leaves the sheet open.
    void enterSwitchesBetweenTheTwoViews()
    {
        SummarySheet t;
        auto* view = child<QPushButton>(*t.page, ctl::summary::kView);
        QCOMPARE(view->text(),
                 q("Apiye ENTER oubyen Klike Bouton sa pou wè Prezidan - Ospitalite - Lektè ( P "
                   "- O - L )"));
        QVERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(t.page->dutiesView());
        QCOMPARE(view->text(), q("Anvan"));
        QVERIFY(t.sheet->isVisible());
        QTest::keyClick(view, Qt::Key_Return);
        QVERIFY(!t.page->dutiesView());
        QCOMPARE(view->text(), q("P - O - L"));
    }

    // A click on a week opens its column's page with that week selected; on the header band it
    // only switches the page; a column of a page the sheet lacks does nothing.
    void clicksOpenThePageOfTheColumn()
    {
        SummarySheet t;
        std::vector<int> lines = summaryLines(t.w(), false);
        t.click(t.rowPoint((lines[2] + lines[3]) / 2, 6)); // "P"
        QCOMPARE(t.sheet->currentPage(), 2);
        QCOMPARE(t.sheet->page(2)->selectedWeek(), t.s.week(6));
        QCOMPARE(t.sheet->page(2)->findChild<SelectionList*>("1039")->currentRow(), 6);

        t.backToSummary();
        t.click(t.rowPoint(lines[1] - 5, 9)); // the talk column
        QCOMPARE(t.sheet->currentPage(), 1);
        QCOMPARE(t.sheet->page(1)->selectedRow(), 9);

        t.backToSummary();
        t.click({lines[5] + 10, 3}); // the header of the outgoing column
        QCOMPARE(t.sheet->currentPage(), 5);
        const int opened = t.sheet->page(5)->selectedRow();
        t.backToSummary();
        t.click({lines[5] + 10, 3});
        QCOMPARE(t.sheet->page(5)->selectedRow(), opened);

        t.backToSummary();
        QTest::keyClick(child<QPushButton>(*t.page, ctl::summary::kView), Qt::Key_Return);
        lines = summaryLines(t.w(), true);
        t.click(t.rowPoint((lines[1] + lines[2]) / 2, 4)); // the host column of the P-O-L view
        QCOMPARE(t.sheet->currentPage(), 3);
        QCOMPARE(t.sheet->page(3)->selectedRow(), 4);

        SummarySheet noReaders(true, false);
        lines = summaryLines(noReaders.w(), false);
        noReaders.click(noReaders.rowPoint((lines[4] + lines[5]) / 2, 3)); // "L"
        QCOMPARE(noReaders.sheet->currentPage(), 0);
        noReaders.click(noReaders.rowPoint(2, 3)); // the date cell: the local talks
        QCOMPARE(noReaders.sheet->currentPage(), 1);
    }

    // Each week's cell has its state's colour, the legend shows the states present, and changes
    // made on another page show when the summary is on show again.
    void cellsAndLegendFollowTheWeeks()
    {
        SummarySheet t;
        auto cellColour = [&](int row) {
            const CellRect c = summaryCell(row, t.w(), t.h());
            return t.pixel(c.right - 2, (c.top + c.bottom) / 2);
        };
        const std::vector<int> states = summaryStates(t.doc(), t.doc().firstShownWeek());
        for (int row = 0; row < kSummaryRows; ++row)
            if (states[row] != week_state::kEmpty)
                QCOMPARE(cellColour(row), qColour(paletteColour(states[row])));
        const std::array<bool, 4> shown = legendShown(states);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(child<CColorButton>(*t.page, ctl::summary::kLegends[i])->isVisible(), shown[i]);
        QCOMPARE(states[2], week_state::kComplete); // the assembly, nobody sent out

        t.sheet->showPage(1);
        HistoryRecord r = t.doc().WeekRecord(t.s.week(2));
        r.outSpeaker[0] = static_cast<std::uint16_t>(t.s.pierre); // sent out without a talk
        t.doc().StoreWeek(t.s.week(2), r);
        r = t.doc().WeekRecord(t.s.week(8));
        r.outSpeaker[0] = static_cast<std::uint16_t>(t.s.louis);
        r.outCong[0] = static_cast<std::uint16_t>(t.s.okap);
        t.doc().StoreWeek(t.s.week(8), r);
        t.backToSummary();
        QCOMPARE(cellColour(2), qColour(paletteColour(week_state::kConflict)));
        const QColor yellow = qColour(paletteColour(week_state::kOutgoingIncomplete));
        QCOMPARE(cellColour(8), yellow);
        const CellRect band = summaryOutgoingBand(8, t.w(), t.h());
        QCOMPARE(t.pixel(band.right - 3, (band.top + band.bottom) / 2), yellow);
        QVERIFY(child<CColorButton>(*t.page, ctl::summary::kLegends[2])->isVisible());
        QTest::keyClick(child<QPushButton>(*t.page, ctl::summary::kView), Qt::Key_Return);
        QCOMPARE(cellColour(8), yellow);
        QVERIFY(t.pixel(band.right - 3, (band.top + band.bottom) / 2) != yellow); // no band in P-O-L
    }
};

OMBRY_QT_TEST(SummaryPageTest)
#include "SummaryPageTest.moc"
