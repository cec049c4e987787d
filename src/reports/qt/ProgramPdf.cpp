/*
 * Makes the Program as a PDF held in memory. The drawing is laid out once against the PDF writer
 * itself, so its measures are those of the pages, and is then printed band by band into a buffer.
 * The buffer's bytes are returned with the page count.
 */
#include "reports/qt/ProgramPdf.h"

#include "reports/ProgramReport.h"
#include "reports/qt/ReportPrint.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

std::optional<ProgramPdf> programPdf(const ReportContext& base, int firstWeek, int weekCount, int dpi,
                                     const std::string& dataFolder)
{
    ReportContext context = base;
    context.printerDpiX = context.printerDpiY = dpi;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    int pages = 0;
    {
        // Lives in its own block so that it is finished with the buffer before the bytes are read.
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QStringLiteral("Ombry"));
        // Laid out once at the PDF's resolution; every sheet plays back what falls in its band.
        const LaidOutReport report = layOutReport(
            writer, [&](Surface& target) { return DrawProgram(target, context, firstWeek, weekCount); });
        pages = report.pages;
        // Fewer sheets than pages means a failed job, and a partial PDF is dropped.
        if (printReportPages(writer, report, {1, pages, 1}, dataFolder) != pages)
            return std::nullopt;
    }
    return ProgramPdf{buffer.data().toStdString(), pages};
}
