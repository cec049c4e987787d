#pragma once
// Prints a report drawn on 11-inch page bands, one band per sheet, through a QPainter on any
// QPagedPaintDevice (printer, PDF, preview). Every sheet draws the whole report shifted up to its
// band and clipped to it.
#include "reports/Surface.h"

#include <functional>

class QPagedPaintDevice;

struct PrintRange
{
    int fromPage = 1; // 1-based, inclusive
    int toPage = 1;
    int copies = 1; // passes over the range this job makes itself (1 when the device makes them)
};

// Draws pages fromPage..toPage `copies` times; `draw` draws the whole report on the surface it is
// given. Returns the number of sheets, 0 when the device could not be started.
int printReportPages(QPagedPaintDevice& device, int dpiX, int dpiY, const std::function<void(Surface&)>& draw,
                     const PrintRange& range);
