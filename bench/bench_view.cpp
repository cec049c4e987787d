// The report view repainting a scrolled window of a long Program, offscreen (goal: under 8 ms).
#include "BenchFolder.h"
#include "ViewBench.h"
#include "reports/qt/ReportPdf.h"
#include "store/Settings.h"
#include "ui/reports/CReportPane.h"

#include <QImage>
#include <QPainter>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

void BM_ViewRepaintsAScrolledPage(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    CReportPane pane(s.doc);
    pane.resize(800, 1000);
    pane.showProgram(s.doc.currentWeek() - 1, 52);
    repaintScrolledPages(state, pane, 4); // one page step further each time
}
BENCHMARK(BM_ViewRepaintsAScrolledPage)->Unit(benchmark::kMillisecond);

// The Program of 52 weeks written as a PDF at 600 dpi, as `ombry-cli render` does (goal: under 100 ms).
void BM_Program52WeeksPdfAt600Dpi(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
    const ReportContext context{s.doc, fonts, s.clock.today()};
    int pages = 0;
    for (auto _ : state)
        pages =
            programPdf(context, s.doc.currentWeek() - 1, 52, 600, largeFolder()).value_or(ReportPdf{}).pages;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_Program52WeeksPdfAt600Dpi)->Unit(benchmark::kMillisecond);

} // namespace
