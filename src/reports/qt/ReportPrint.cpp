/*
 * Separates laying out a report from printing it. A report is drawn once onto a tape with a
 * device's measures, then each sheet replays the rows of its own band through a painter. Both
 * steps must use the same resolution, since the tape holds device pixels.
 */
#include "reports/qt/ReportPrint.h"

#include "reports/PageLayout.h"
#include "reports/qt/MeasuringSurface.h"
#include "reports/qt/QtSurface.h"

#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>

LaidOutReport layOutReport(const QPaintDevice& device, const std::function<int(Surface&)>& draw)
{
    MeasuringSurface measure(device);
    LaidOutReport report{std::make_unique<TapeSurface>(measure), 0};
    report.pages = draw(*report.tape);
    // The tape points to the local `measure`, so it must let go before this function returns.
    report.tape->stopRecording();
    return report;
}

int printReportPages(QPagedPaintDevice& device, const LaidOutReport& report, const PrintRange& range,
                     const std::string& dataFolder)
{
    const int toPage = std::min(range.toPage, report.pages);
    QPainter painter;
    // The painter is started last, so an empty range never begins a job on the device.
    if (!report.tape || toPage < range.fromPage || !painter.begin(&device))
        return 0;
    const int dpiX = report.tape->dpiX(), dpiY = report.tape->dpiY();
    QtSurface surface(painter, dpiX, dpiY, dataFolder);
    const int band = kPageHeightTenths * dpiY / 10;
    int sheets = 0;
    for (int copy = 0; copy < std::max(1, range.copies); ++copy) {
        for (int page = range.fromPage; page <= toPage; ++page) {
            // The painter starts on a first page already; a new one is needed only between sheets.
            if (sheets > 0 && !device.newPage()) {
                painter.end();
                return sheets;
            }
            // Each sheet shows its own band, shifted up to the top and clipped to it.
            const int top = (page - 1) * band;
            // At 100 dpi page 3 replays rows 2200 to 3300. The clip is set before the shift, so it
            // stays in sheet coordinates.
            painter.save();
            painter.setClipRect(QRect(0, 0, 85 * dpiX / 10, band));
            painter.translate(0, -top);
            report.tape->playBand(surface, top, top + band);
            painter.restore();
            ++sheets;
        }
    }
    return painter.end() ? sheets : 0;
}
