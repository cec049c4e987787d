#pragma once
// A report laid out once at its target's resolution, and its 11-inch page bands printed one per
// sheet through a QPainter on any QPagedPaintDevice (printer, PDF, preview). The screen, the printer,
// the preview and `render` all paginate here, each at its own resolution, so each gets the pages
// it draws.
#include "reports/TapeSurface.h"

#include <functional>
#include <memory>
#include <string>

class QPagedPaintDevice;
class QPaintDevice;

struct LaidOutReport
{
    std::unique_ptr<TapeSurface> tape; // the drawing, played back band by band
    int pages = 0;
};

// Draws the report (`draw` returns its number of pages) onto a tape with the measures of `device`
// at its resolution.
LaidOutReport layOutReport(const QPaintDevice& device, const std::function<int(Surface&)>& draw);

struct PrintRange
{
    int fromPage = 1; // 1-based, inclusive
    int toPage = 1;
    int copies = 1; // passes over the range this job makes itself (1 when the device makes them)
};

// Prints pages fromPage..toPage of a report laid out at the device's resolution, `copies` times;
// `dataFolder` is where its pictures are. Returns the number of sheets, 0 when the device could not
// be started or the job failed at its end.
int printReportPages(QPagedPaintDevice& device, const LaidOutReport& report, const PrintRange& range,
                     const std::string& dataFolder = {});
