#pragma once
// What the report benchmarks share: a report written as a PDF, and the report view repainting a
// window of its report as a scrolling user sees it.
#include "BenchFolder.h"
#include "reports/qt/ReportPdf.h"
#include "store/Settings.h"
#include "ui/reports/CReportPane.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

// The report `draw` lays out over the session's document (with its fonts, on its day) written as a
// PDF at 300 dpi once an iteration; the counters are its pages and the seconds a page.
inline void pdfOf(benchmark::State& state, const ReportDrawing& draw, BenchSession& s = loadedSession())
{
    ReportFonts fonts;
    LoadFonts(s.settings.profile(), false, s.doc.languageCode(), fonts);
    const ReportContext context{s.doc, fonts, s.clock.today()};
    int pages = 0;
    for (auto _ : state)
        pages = reportPdf(context, draw, 300, largeFolder()).value_or(ReportPdf{}).pages;
    state.counters["pages"] = pages;
    state.counters["per_page"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}

// A window of the report, `stepInches` further down each time and back to the top after the last
// page.
inline void repaintScrolledPages(benchmark::State& state, CReportPane& pane, int stepInches)
{
    const int dpiY = pane.logicalDpiY();
    QImage window(800, 1000, QImage::Format_RGB32);
    int top = 0;
    for (auto _ : state) {
        top = (top + stepInches * dpiY) % (11 * dpiY * pane.pageCount());
        window.fill(Qt::white);
        QPainter painter(&window);
        painter.translate(0, -top);
        pane.drawRows(painter, top, top + window.height());
    }
    state.counters["pages"] = pane.pageCount();
}
