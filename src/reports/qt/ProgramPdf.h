#pragma once
// A report written as a PDF of 8.5 x 11 inch pages, one page band per page, at a given resolution.
#include "reports/PageLayout.h"

#include <string>

struct PdfResult
{
    bool ok = false;
    int pages = 0;
};

// The Program of weeks firstWeek .. firstWeek + weekCount - 1 into `path`. The context's printer
// resolution is taken to be `dpi`. Needs a QGuiApplication.
PdfResult writeProgramPdf(const ReportContext& context, int firstWeek, int weekCount, int dpi,
                          const std::string& path, const std::string& dataFolder);
