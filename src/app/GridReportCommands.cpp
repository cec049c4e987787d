/*
 * Runs three grid reports through one shared helper. Each command first computes or asks for the
 * values its drawing needs, captures them, and passes the callable to show, which installs it and
 * switches the view. Any early return comes before show, so the current report stays.
 */
#include "app/GridReportCommands.h"

#include "app/CObView.h"
#include "platform/qt/Modal.h"
#include "reports/LocalTalkChartReport.h"
#include "reports/ReaderScheduleReport.h"
#include "reports/TalkDatesReport.h"
#include "store/CObDoc.h"
#include "ui/reports/CReportPane.h"
#include "ui/reports/CWeekChooserDlg.h"

#include <memory>
#include <utility>

namespace {

void show(CObView& view, ReportType type, ReportDrawing draw)
{
    view.reportPane()->showReport(type, std::move(draw));
    view.setMode(ViewMode::Report);
}

} // namespace

void runTalkDates(CObDoc& doc, CObView& view)
{
    // Copies of the callable share this one constant table through the pointer instead of
    // duplicating it.
    const auto table = std::make_shared<const TalkDateTable>(talkDateTable(doc));
    show(view, ReportType::TalkDates, [table](Surface& target, const ReportContext& context) {
        return DrawTalkDates(target, context, *table);
    });
}

void runLocalTalkChart(CObDoc& doc, CObView& view)
{
    CWeekChooserDlg chooser(doc, WeekChooserMode::Chart, &view);
    if (runModal(chooser) != QDialog::Accepted)
        return;
    const int first = chooser.firstWeekIndex(), weeks = chooser.weekCount();
    show(view, ReportType::LocalTalkChart, [first, weeks](Surface& target, const ReportContext& context) {
        return DrawLocalTalkChart(target, context, first, weeks);
    });
}

void runReaderSchedule(CObDoc& doc, CObView& view)
{
    if (!doc.canScheduleReader()) // reached while the menu's enabling is not up to date
        return;
    // Counted once here, so each drawing of this report uses the same number of weeks even if the
    // document changes meanwhile.
    const int count = readerWeekCount(doc);
    show(view, ReportType::ReaderSchedule, [count](Surface& target, const ReportContext& context) {
        return DrawReaderSchedule(target, context, count);
    });
}
