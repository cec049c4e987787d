// The assignment notice and the letter to a visiting speaker written as PDFs at 300 dpi, as
// `ombry-cli render` and "Voye pa Imèl" do, on the large folder, each with a map photo of
// 3000 x 2000 pixels (goal: under 200 ms each), the photo's decoding alone, and the screen's repaint
// of a letter with its map.
#include "BenchFolder.h"
#include "reports/LetterReport.h"
#include "reports/qt/QtSurface.h"
#include "reports/qt/ReportPdf.h"
#include "store/Settings.h"
#include "store/TextField.h"
#include "ui/reports/CReportPane.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

// The first week from the current one whose letter can be written, and the first outgoing place.
struct Chosen
{
    int letterWeek = -1;
    int noticeWeek = -1, noticeSlot = 0;
};

// The congregation's map and talk coordinator (the large folder has none).
void setMap(CObDoc& doc, int congId, const std::string& name)
{
    const auto at = doc.FindCong(congId);
    CongRecord r;
    if (!at || doc.ReadCong(*at, r) == 0)
        return;
    setText(r.map, name);
    r.talkCoordinator = doc.brothers().front().id;
    doc.UpdateCong(congId, r);
}

// Chooses the weeks and gives the local congregation and the notice's destination a map photo.
Chosen prepare(CObDoc& doc)
{
    static const bool written = [] {
        QImage photo(3000, 2000, QImage::Format_RGB32);
        photo.fill(QColor(236, 232, 220));
        QPainter p(&photo);
        p.setPen(QPen(Qt::white, 60));
        for (int x = 0; x < 3000; x += 400)
            p.drawLine(x, 0, x + 300, 2000);
        p.end();
        return photo.save(QString::fromStdString(largeFolder() + "/map.jpg"), "JPEG", 90);
    }();
    benchmark::DoNotOptimize(written);
    GeneralSettings options = doc.options();
    options.localCongregation = doc.congs().front().id;
    doc.commitOptions(options);
    Chosen c;
    for (int w = doc.currentWeek() - 1; w < doc.currentWeek() + 100; ++w) {
        if (c.letterWeek < 0 && incomingLetterProblem(doc, w).empty())
            c.letterWeek = w;
        for (int k = 0; k < kOutgoingSlots && c.noticeWeek < 0; ++k)
            if (outgoingNoticeProblem(doc, w, k).empty())
                c.noticeWeek = w, c.noticeSlot = k;
    }
    setMap(doc, doc.localCongregation(), "map.jpg");
    if (c.noticeWeek >= 0)
        setMap(doc, doc.WeekRecord(c.noticeWeek).outCong[c.noticeSlot], "map.jpg");
    return c;
}

void runPdf(benchmark::State& state, bool notice)
{
    BenchSession s;
    s.doc.OnNewDocument();
    const Chosen c = prepare(s.doc);
    if ((notice ? c.noticeWeek : c.letterWeek) < 0) {
        state.SkipWithError("no week to write it for");
        return;
    }
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
    const ReportContext context{s.doc, fonts, s.clock.today()};
    const auto draw = [&](Surface& target, const ReportContext& at) {
        return notice ? DrawOutgoingNotice(target, at, c.noticeWeek, c.noticeSlot)
                      : DrawIncomingLetter(target, at, c.letterWeek);
    };
    std::size_t bytes = 0;
    for (auto _ : state)
        bytes = reportPdf(context, draw, 300, largeFolder()).value_or(ReportPdf{}).bytes.size();
    state.counters["kB"] = static_cast<double>(bytes) / 1024;
}

void BM_OutgoingNoticePdfAt300Dpi(benchmark::State& state)
{
    runPdf(state, true);
}
BENCHMARK(BM_OutgoingNoticePdfAt300Dpi)->Unit(benchmark::kMillisecond);

void BM_IncomingLetterPdfAt300Dpi(benchmark::State& state)
{
    runPdf(state, false);
}
BENCHMARK(BM_IncomingLetterPdfAt300Dpi)->Unit(benchmark::kMillisecond);

// The map photo decoded for 7 x 5 inches at 300 dpi, each time afresh (the PDFs above decode it
// once and draw the kept picture again).
void BM_MapPhotoDecodeFor300Dpi(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    prepare(s.doc);
    const QString path = QString::fromStdString(largeFolder() + "/map.jpg");
    int width = 2100;
    for (auto _ : state) {
        width = width == 2100 ? 2099 : 2100; // another size: not the picture kept
        benchmark::DoNotOptimize(QtSurface::boundedPicture(path, {width, 1500}).width());
    }
}
BENCHMARK(BM_MapPhotoDecodeFor300Dpi)->Unit(benchmark::kMillisecond);

// The letter's page on the screen, its map included, as a scroll repaints it (goal: under 8 ms).
void BM_LetterRepaint(benchmark::State& state)
{
    BenchSession s;
    s.doc.OnNewDocument();
    const Chosen c = prepare(s.doc);
    if (c.letterWeek < 0) {
        state.SkipWithError("no week to write it for");
        return;
    }
    CReportPane pane(s.doc);
    pane.resize(800, 1000);
    const int week = c.letterWeek;
    pane.showReport(
        ReportType::IncomingLetters,
        [week](Surface& target, const ReportContext& at) { return DrawIncomingLetter(target, at, week); },
        week, 0);
    QImage window(800, 1000, QImage::Format_RGB32);
    for (auto _ : state) {
        window.fill(Qt::white);
        QPainter painter(&window);
        pane.drawRows(painter, 0, window.height());
    }
}
BENCHMARK(BM_LetterRepaint)->Unit(benchmark::kMillisecond);

} // namespace
