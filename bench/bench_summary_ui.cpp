// The summary page on the large folder, offscreen: painting its 20-week grid, and moving the
// window by 10 weeks, which rebuilds every page of the sheet.
#include "BenchFolder.h"
#include "store/CObDoc.h"
#include "ui/schedule/CSummaryGrid.h"
#include "ui/schedule/CTDlg.h"
#include "ui/schedule/CTabSchedule.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct Session : BenchSession
{
    std::unique_ptr<CTabSchedule> sheet;
    CTDlg* summary = nullptr;

    Session()
    {
        doc.OnNewDocument();
        GeneralSettings o = doc.options();
        o.hospitality = o.readers = 1; // every page in the sheet
        doc.commitOptions(o);
        sheet = std::make_unique<CTabSchedule>(doc, prompt);
        sheet->resize(900, 600);
        for (int p = sheet->pageCount() - 1; p >= 0; --p)
            sheet->showPage(p);
        summary = dynamic_cast<CTDlg*>(sheet->page(0));
        summary->grid()->resize(750, 480);
    }
};

Session& session()
{
    static Session s;
    return s;
}

void BM_SummaryGridPaint(benchmark::State& state)
{
    Session& s = session();
    QImage image(s.summary->grid()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        s.summary->grid()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_SummaryGridPaint)->Unit(benchmark::kMillisecond);

// Ahead and back in turn, so the window stays inside its bounds.
void BM_SummaryMoveWindow(benchmark::State& state)
{
    Session& s = session();
    int delta = 1;
    for (auto _ : state) {
        s.summary->moveWindow(delta);
        delta = -delta;
    }
    state.counters["pages"] = s.sheet->pageCount();
}
BENCHMARK(BM_SummaryMoveWindow)->Unit(benchmark::kMillisecond);

} // namespace
