#pragma once
// A report as a PDF of 8.5 x 11 inch pages, one page band per page, at a given resolution. The
// document is made in memory; the caller saves it through the data-file layer.
#include "reports/PageLayout.h"

#include <optional>
#include <string>

struct ProgramPdf
{
    std::string bytes;
    int pages = 0;
};

// The Program of weeks firstWeek .. firstWeek + weekCount - 1. The context's printer resolution
// is taken to be `dpi`. Nothing when the PDF could not be made. Needs a QGuiApplication.
std::optional<ProgramPdf> programPdf(const ReportContext& context, int firstWeek, int weekCount, int dpi,
                                     const std::string& dataFolder);
