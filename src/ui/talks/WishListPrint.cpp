/*
 * Turns a wish record into a printout and paints it. wishListPrintout gathers the caption, heads,
 * paged lines, margins and two fonts into one value, so printWishList needs only that value and a
 * printer, not the document. For each page drawPage scales the fonts to the printer, has layoutFor
 * work out the positions in device units, and draws the header and the lines from them.
 */
#include "ui/talks/WishListPrint.h"

#include "platform/qt/QtText.h"
#include "store/CObDoc.h"
#include "store/Profile.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kScreenDpi = 96; // report fonts are described in screen pixels
constexpr int kLegendFont = 4;
constexpr int kTextFont = 0;

// Scales a screen-pixel height to the printer: a height of -13 at 600 dpi gives 13 * 600 / 96 = 81
// pixels. The sign is dropped, and the result is at least 1 because QFont refuses a pixel size of
// zero.
QFont printerFont(const ReportFont& f, int dpi)
{
    QFont font(toQt(f.face));
    font.setPixelSize(std::max(1, std::abs(f.height) * dpi / kScreenDpi));
    font.setWeight(f.weight >= 600 ? QFont::Bold : QFont::Normal);
    font.setItalic(f.italic != 0);
    font.setUnderline(f.underline != 0);
    return font;
}

struct Layout
{
    int left, top, priority, last, titleOffset, lineHeight;
};

// All positions are in device units. At 600 dpi a left margin of 20 gives left = 120, priority =
// 120 + 3150 = 3270 and last = 120 + 3900 - 60 = 3960, so both columns move with the margin.
Layout layoutFor(const QPrinter& printer, const WishListPrintout& p, const QFont& text)
{
    const int dpiX = printer.logicalDpiX(), dpiY = printer.logicalDpiY();
    Layout l{};
    l.top = dpiY * p.topMargin / 100;
    // A top margin of exactly 100 stays one inch; 150 falls back to half an inch.
    if (l.top > dpiY) // a margin over an inch would leave little page: half an inch instead
        l.top = dpiY / 2;
    l.left = dpiX * p.leftMargin / 100;
    l.priority = l.left + dpiX * 21 / 4;
    l.last = l.left + dpiX * 13 / 2 - dpiX / 10;
    l.titleOffset = dpiX / 3;
    // A tenth more than the larger of the font and a sixth of an inch: 40 lines and the header
    // fit on a letter page.
    const int base = std::max(QFontMetrics(text, &printer).height(), dpiY / 6);
    l.lineHeight = base + base / 10;
    return l;
}

void drawPage(QPainter& painter, const QPrinter& printer, const WishListPrintout& p,
              const std::vector<wish::PrintLine>& lines)
{
    const QFont legend = printerFont(p.legend, printer.logicalDpiY());
    const QFont text = printerFont(p.text, printer.logicalDpiY());
    const Layout l = layoutFor(printer, p, text);
    // drawText takes the y of the baseline, so the font's ascent is added to the top of the line.
    auto baseline = [&](int line) {
        return l.top + line * l.lineHeight + QFontMetrics(text, &printer).ascent();
    };

    painter.setFont(legend);
    painter.drawText(l.left, l.top + QFontMetrics(legend, &printer).ascent(), p.caption);
    painter.setFont(text);
    painter.drawText(l.left, baseline(2), toQt(p.heads.talk));
    painter.drawText(l.priority, baseline(2), toQt(p.heads.priority));
    painter.drawText(l.last, baseline(2), toQt(p.heads.last));
    int line = 3;
    for (const wish::PrintLine& entry : lines) {
        const int y = baseline(line++);
        painter.drawText(l.left, y, toQt(entry.number));
        painter.drawText(l.left + l.titleOffset, y, toQt(entry.title));
        painter.drawText(l.priority, y, toQt(entry.priority));
        painter.drawText(l.last, y, toQt(entry.last));
    }
}

} // namespace

ReportFonts defaultReportFonts(const CObDoc& doc)
{
    ReportFonts fonts;
    LoadFonts(Profile{}, true, doc.languageCode(), fonts);
    return fonts;
}

WishListPrintout wishListPrintout(CObDoc& doc, const WishRecord& wishes, const QString& caption,
                                  const ReportFonts& fonts)
{
    WishListPrintout p;
    p.caption = caption;
    p.heads = wish::printHeads();
    p.pages = wish::printPages(wish::printLines(doc, wishes));
    p.topMargin = doc.options().topMargin;
    p.leftMargin = doc.options().leftMargin;
    p.legend = fonts.fonts[kLegendFont];
    p.text = fonts.fonts[kTextFont];
    return p;
}

bool printWishList(QPrinter& printer, const WishListPrintout& printout)
{
    printer.setDocName(printout.caption);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (std::size_t page = 0; page < printout.pages.size(); ++page) {
        // The painter starts on the first page, so a new one is asked for only between pages.
        if (page > 0)
            printer.newPage();
        drawPage(painter, printer, printout, printout.pages[page]);
    }
    return painter.end();
}
