/*
 * Builds the PDF in memory. The report is drawn once onto a TapeSurface that measures with the
 * PDF's own painter, which also yields the page count, and then one band of the tape is played per
 * page. The writer and painter live in an inner block, so both are finished before the buffer's
 * bytes are taken.
 */
#include "reports/qt/ProgramPdf.h"

#include "reports/ProgramReport.h"
#include "reports/TapeSurface.h"
#include "reports/qt/QtSurface.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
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
        QPdfWriter writer(&buffer);
        writer.setResolution(dpi);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
        writer.setCreator(QStringLiteral("Ombry"));
        QPainter painter;
        if (!painter.begin(&writer))
            return std::nullopt;
        QtSurface surface(painter, dpi, dpi, dataFolder);
        // Multiplying before dividing keeps the tenths: 11 inches at 600 dpi give 110 * 600 / 10 =
        // 6600 rows.
        const int band = kPageHeightTenths * dpi / 10;
        // The report is laid out once; every sheet plays back what falls in its band, shifted up to it.
        TapeSurface tape(surface);
        pages = DrawProgram(tape, context, firstWeek, weekCount);
        for (int page = 0; page < pages; ++page) {
            // The writer starts with its first page open, so a new one is asked for only from the
            // second on.
            if (page > 0 && !writer.newPage())
                return std::nullopt;
            painter.save();
            // The clip is set before the shift, so it stays on the sheet; page index 1 then plays
            // rows 6600 .. 13200 moved up by 6600.
            painter.setClipRect(QRect(0, 0, 85 * dpi / 10, band));
            painter.translate(0, -page * band);
            tape.playBand(surface, page * band, (page + 1) * band);
            painter.restore();
        }
        if (!painter.end())
            return std::nullopt;
    }
    return ProgramPdf{buffer.data().toStdString(), pages};
}
