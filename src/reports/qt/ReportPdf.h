#pragma once
// A report as a PDF of 8.5 x 11 inch pages, one page band per page, at a given resolution. The
// document is made in memory; the caller saves it through the data-file layer.
#include "reports/PageLayout.h"

#include <functional>
#include <optional>
#include <string>

struct ReportPdf
{
    std::string bytes;
    int pages = 0;
};

// A generator's drawing, given the context to draw with: it returns its number of pages.
using ReportDrawing = std::function<int(Surface& target, const ReportContext& context)>;

// The report `draw` makes, with the context's printer resolution taken to be `dpi`. Nothing when
// the PDF could not be made. Needs a QGuiApplication.
std::optional<ReportPdf> reportPdf(const ReportContext& context, const ReportDrawing& draw, int dpi,
                                   const std::string& dataFolder);
// The Program of weeks firstWeek .. firstWeek + weekCount - 1.
std::optional<ReportPdf> programPdf(const ReportContext& context, int firstWeek, int weekCount, int dpi,
                                    const std::string& dataFolder);
