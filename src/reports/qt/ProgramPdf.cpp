#include "reports/qt/ProgramPdf.h"

#include "reports/ProgramReport.h"
#include "reports/TapeSurface.h"
#include "reports/qt/QtSurface.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

PdfResult writeProgramPdf(const ReportContext& base, int firstWeek, int weekCount, int dpi,
                          const std::string& path, const std::string& dataFolder)
{
    ReportContext context = base;
    context.printerDpiX = context.printerDpiY = dpi;
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(dpi);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    writer.setCreator(QStringLiteral("Ombry"));
    QPainter painter;
    if (!painter.begin(&writer))
        return {};
    QtSurface surface(painter, dpi, dpi, dataFolder);
    const int band = kPageHeightTenths * dpi / 10;
    // The report is laid out once; every sheet plays back what falls in its band, shifted up to it.
    TapeSurface tape(surface);
    const int pages = DrawProgram(tape, context, firstWeek, weekCount);
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !writer.newPage())
            return {};
        painter.save();
        painter.setClipRect(QRect(0, 0, 85 * dpi / 10, band));
        painter.translate(0, -page * band);
        tape.playBand(surface, page * band, (page + 1) * band);
        painter.restore();
    }
    return {painter.end(), pages};
}
