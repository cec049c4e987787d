/*
 * Prints a range of pages by running the whole draw callback once per sheet. A BandSurface drops
 * the calls far from the sheet's band, and the painter's clip and shift place the rest. Copies are
 * the outer loop, so two copies of pages 1 .. 2 come out as 1, 2, 1, 2.
 */
#include "reports/qt/ReportPrint.h"

#include "reports/PageLayout.h"
#include "reports/qt/BandSurface.h"
#include "reports/qt/QtSurface.h"

#include <QPagedPaintDevice>
#include <QPainter>

int printReportPages(QPagedPaintDevice& device, int dpiX, int dpiY, const std::function<void(Surface&)>& draw,
                     const PrintRange& range)
{
    QPainter painter;
    // An empty range is refused before begin(), so no job is started on the device.
    if (range.toPage < range.fromPage || !painter.begin(&device))
        return 0;
    QtSurface surface(painter, dpiX, dpiY);
    const int band = kPageHeightTenths * dpiY / 10;
    int sheets = 0;
    for (int copy = 0; copy < std::max(1, range.copies); ++copy) {
        for (int page = range.fromPage; page <= range.toPage; ++page) {
            // Counting sheets over all copies also puts a page break between one copy and the
            // next.
            if (sheets > 0 && !device.newPage())
                return sheets;
            // Pages count from 1: with a band of 3300 rows, page 3 starts at row 6600.
            const int top = (page - 1) * band;
            painter.save();
            painter.setClipRect(QRect(0, 0, 85 * dpiX / 10, band));
            painter.translate(0, -top);
            BandSurface sheet(surface, top, top + band);
            draw(sheet);
            painter.restore();
            ++sheets;
        }
    }
    painter.end();
    return sheets;
}
