/*
 * Turns a report drawing into a PDF held in memory. The drawing runs once, onto a tape measured
 * with the PDF writer, and the tape is then printed one band per page into a buffer. The Program
 * is just one such drawing, passed through the same path.
 */
#include "reports/qt/ReportPdf.h"

#include "reports/ProgramReport.h"
#include "reports/qt/ReportPrint.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

std::optional<ReportPdf> reportPdf(const ReportContext& base, const ReportDrawing& draw, int dpi,
                                   const std::string& dataFolder)
{
    // A copy, because the resolution is changed for this PDF alone and the caller's context must
    // keep its own.
    ReportContext context = base;
    context.printerDpiX = context.printerDpiY = dpi;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QStringLiteral("Ombry"));
        // Laid out once at the PDF's resolution; every sheet plays back what falls in its band.
        const LaidOutReport report =
            layOutReport(writer, [&](Surface& target) { return draw(target, context); });
        pages = report.pages;
        if (printReportPages(writer, report, {1, pages, 1}, dataFolder) != pages)
            return std::nullopt;
    }
    return ReportPdf{buffer.data().toStdString(), pages};
}

std::optional<ReportPdf> programPdf(const ReportContext& context, int firstWeek, int weekCount, int dpi,
                                    const std::string& dataFolder)
{
    return reportPdf(
        context,
        [&](Surface& target, const ReportContext& at) {
            // Draws with `at`, which carries the PDF's resolution, not with the outer `context`.
            return DrawProgram(target, at, firstWeek, weekCount);
        },
        dpi, dataFolder);
}
