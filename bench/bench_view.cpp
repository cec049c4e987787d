// The report view repainting a scrolled window of a long Program, offscreen (goal: under 8 ms).
#include "BenchFolder.h"
#include "reports/qt/ReportPdf.h"
#include "store/Settings.h"
#include "ui/reports/CReportPane.h"

#include <QApplication>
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
    const int dpiY = pane.logicalDpiY();
    QImage window(800, 1000, QImage::Format_RGB32);
    int top = 0;
    for (auto _ : state) {
        top = (top + 4 * dpiY) % (11 * dpiY * pane.pageCount()); // one page step further each time
        window.fill(Qt::white);
        QPainter painter(&window);
        painter.translate(0, -top);
        pane.drawRows(painter, top, top + window.height());
    }
    state.counters["pages"] = pane.pageCount();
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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
