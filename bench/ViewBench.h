#pragma once
// The report view repainting a window of its report, `stepInches` further down each time and back
// to the top after the last page, as a scrolling user sees it.
#include "ui/reports/CReportPane.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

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
