// The cross lists of the large folder written as PDFs at 300 dpi, as `ombry-cli render` does:
// SpeakerTalks of every congregation (goal: under 1 ms a page), TalkSpeakers with its counts taken
// as its command takes them, the largest report (over 2,000 pages: goal under 1 ms a page as well;
// 200 ms for all of them is out of reach, the PDF writer's own work takes more), LocalSpeakers (goal:
// under 200 ms), and SpeakerTalks drawn on the recording surface alone, laid out alone, and a scrolled
// page of it in the view.
#include "BenchFolder.h"
#include "ViewBench.h"
#include "reports/RecordingSurface.h"
#include "reports/SpeakerTalksReport.h"
#include "reports/TalkSpeakersReport.h"
#include "reports/qt/ReportPdf.h"
#include "reports/qt/ReportPrint.h"
#include "store/Settings.h"

#include "ui/reports/CReportPane.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

namespace {

void BM_SpeakerTalksAllPdfAt300Dpi(benchmark::State& state)
{
    pdfOf(state, [](Surface& t, const ReportContext& c) { return DrawSpeakerTalks(t, c, 0, 0); });
}
BENCHMARK(BM_SpeakerTalksAllPdfAt300Dpi)->Unit(benchmark::kMillisecond);

void BM_TalkSpeakersPdfAt300Dpi(benchmark::State& state)
{
    pdfOf(state, [](Surface& t, const ReportContext& c) {
        return DrawTalkSpeakers(t, c, countTalkSpeakers(c.doc));
    });
}
BENCHMARK(BM_TalkSpeakersPdfAt300Dpi)->Unit(benchmark::kMillisecond);

// Congregation 1 (ten brothers or so) as the local one.
void BM_LocalSpeakersPdfAt300Dpi(benchmark::State& state)
{
    BenchSession s;
    s.iniFiles.put("ombry.INI", "[Congregation]\r\nNumber=1\r\n");
    s.doc.OnNewDocument();
    pdfOf(
        state, [](Surface& t, const ReportContext& c) { return DrawLocalSpeakers(t, c); }, s);
}
BENCHMARK(BM_LocalSpeakersPdfAt300Dpi)->Unit(benchmark::kMillisecond);

void BM_SpeakerTalksAllRecordedAt300Dpi(benchmark::State& state)
{
    BenchSession& s = loadedSession();
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
    const ReportContext context{s.doc, fonts, s.clock.today()};
    RecordingSurface target(300, 300);
    int pages = 0;
    for (auto _ : state) {
        target.clear();
        pages = DrawSpeakerTalks(target, context, 0, 0);
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SpeakerTalksAllRecordedAt300Dpi)->Unit(benchmark::kMillisecond);

// The layout pass alone: SpeakerTalks drawn onto the tape with the PDF's measures.
void BM_SpeakerTalksAllLaidOutAt300Dpi(benchmark::State& state)
{
    BenchSession& s = loadedSession();
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
    ReportContext context{s.doc, fonts, s.clock.today()};
    context.printerDpiX = context.printerDpiY = 300;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(300);
    int pages = 0;
    for (auto _ : state)
        pages = layOutReport(writer, [&](Surface& t) { return DrawSpeakerTalks(t, context, 0, 0); }).pages;
    state.counters["pages"] = pages;
}
BENCHMARK(BM_SpeakerTalksAllLaidOutAt300Dpi)->Unit(benchmark::kMillisecond);

// The view repainting a scrolled page of SpeakerTalks of every congregation (goal: under 8 ms).
void BM_ViewRepaintsASpeakerTalksPage(benchmark::State& state)
{
    BenchSession& s = loadedSession();
    CReportPane pane(s.doc);
    pane.resize(800, 1000);
    pane.showReport(ReportType::SpeakerTalks,
                    [](Surface& t, const ReportContext& c) { return DrawSpeakerTalks(t, c, 0, 0); });
    repaintScrolledPages(state, pane, 37); // a few pages further each time
}
BENCHMARK(BM_ViewRepaintsASpeakerTalksPage)->Unit(benchmark::kMillisecond);

} // namespace
