// The talk dates list, the local talk chart and the reader schedule on the large folder: each
// written whole as a PDF at 300 dpi, as `ombry-cli render` does (goal: under 200 ms), the per-talk
// date table alone (one pass over the weeks), and the view repainting a scrolled page of the talk
// dates list (goal: under 8 ms).
#include "BenchFolder.h"
#include "ViewBench.h"
#include "reports/LocalTalkChartReport.h"
#include "reports/ReaderScheduleReport.h"
#include "reports/TalkDatesReport.h"
#include "reports/qt/ReportPdf.h"
#include "store/Settings.h"
#include "ui/reports/CReportPane.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The command's table, then all its pages.
void BM_TalkDatesPdfAt300Dpi(benchmark::State& state)
{
    pdfOf(state, [](Surface& target, const ReportContext& context) {
        return DrawTalkDates(target, context, talkDateTable(context.doc));
    });
}
BENCHMARK(BM_TalkDatesPdfAt300Dpi)->Unit(benchmark::kMillisecond);

// The longest chart: 144 weeks on 4 pages, each row reading its speaker's records.
void BM_LocalTalkChart144WeeksPdfAt300Dpi(benchmark::State& state)
{
    pdfOf(state, [](Surface& target, const ReportContext& context) {
        return DrawLocalTalkChart(target, context, context.doc.currentWeek() - 1 - 72, kMostChartWeeks);
    });
}
BENCHMARK(BM_LocalTalkChart144WeeksPdfAt300Dpi)->Unit(benchmark::kMillisecond);

// The fullest schedule: 36 weeks.
void BM_ReaderSchedulePdfAt300Dpi(benchmark::State& state)
{
    pdfOf(state, [](Surface& target, const ReportContext& context) {
        return DrawReaderSchedule(target, context, 36);
    });
}
BENCHMARK(BM_ReaderSchedulePdfAt300Dpi)->Unit(benchmark::kMillisecond);

void BM_TalkDateTable(benchmark::State& state)
{
    BenchSession& s = loadedSession();
    for (auto _ : state)
        benchmark::DoNotOptimize(talkDateTable(s.doc).talks);
}
BENCHMARK(BM_TalkDateTable)->Unit(benchmark::kMicrosecond);

void BM_ViewRepaintsAScrolledTalkDatesPage(benchmark::State& state)
{
    BenchSession& s = loadedSession();
    CReportPane pane(s.doc);
    pane.resize(800, 1000);
    const auto table = talkDateTable(s.doc);
    pane.showReport(ReportType::TalkDates, [table](Surface& target, const ReportContext& context) {
        return DrawTalkDates(target, context, table);
    });
    repaintScrolledPages(state, pane, 4); // one page step further each time
}
BENCHMARK(BM_ViewRepaintsAScrolledTalkDatesPage)->Unit(benchmark::kMillisecond);

} // namespace
