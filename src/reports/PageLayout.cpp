/*
 * Computes the pixel positions the reports share and draws the title, bar and print date of each
 * page band. A report fills its layout with PageMetrics, then Layout, sets the row height, and
 * calls drawPageTitle for each band after moving page top. The bands lie below one another on one
 * surface, so page top is added to every vertical position. Font and text colour are state of the
 * target: the title changes both, and a report selects its own again afterwards.
 */
#include "reports/PageLayout.h"

#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int mulDiv(int a, int b, int c)
{
    if (c == 0)
        return 0;
    // The product is taken in 64 bits because two large ints could overflow.
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(c) / 2;
    // Half the divisor is added away from zero, since the division cuts towards zero. For -12 *
    // 300 / 96 this is (-3600 - 48) / 96 = -38, where plain division would give -37.
    const long long rounded =
        (product < 0) == (c < 0) ? product + (c < 0 ? -half : half) : product - (c < 0 ? -half : half);
    return static_cast<int>(rounded / c);
}

bool isPrinting(const Surface& target, const ReportContext& context)
{
    return target.dpiX() != context.screenDpiX;
}

int knownDpiY(const Surface& target, const ReportContext& context)
{
    return isPrinting(target, context) ? context.printerDpiY : context.screenDpiY;
}

void PageMetrics(PageLayout& layout, const Surface& target, const GeneralSettings& options)
{
    layout.dpiX = target.dpiX();
    layout.dpiY = target.dpiY();
    // Margins are stored in hundredths of an inch. One above a full inch is replaced by half an
    // inch, not by the inch itself: at 96 dots per inch, 150 gives 144 and so becomes 48.
    int top = options.topMargin * layout.dpiY / 100;
    if (top > layout.dpiY)
        top = layout.dpiY / 2;
    layout.topMargin = top;
    layout.bodyTopY = top + layout.dpiY / 3;
    layout.leftMargin = options.leftMargin * layout.dpiX / 100;
    if (layout.leftMargin > layout.dpiX)
        layout.leftMargin = layout.dpiX / 2;
}

void Layout(PageLayout& layout, const GeneralSettings& options, bool program)
{
    // The block gap reads the row height, so a caller passing true must have set that first; with
    // false it does not matter.
    if (program)
        layout.blockGap = layout.rowHeight / 2;
    // Left X comes straight from the option, without the cap that the left margin has.
    layout.leftX = options.leftMargin * layout.dpiX / 100;
    // Half the page width: 80 / 20 = 4 inches.
    layout.centreX = (kPageWidthTenths / 20) * layout.dpiX;
    layout.titleY = layout.bodyTopY;
    // Two separate columns are needed only when hospitality and reader are both shown; otherwise
    // both share one position at 4.5 inches.
    if (options.hospitality && options.readers && options.showReader) {
        layout.readerX = 3 * layout.dpiX + layout.dpiX / 2;
        layout.hospitalityX = 6 * layout.dpiX;
    } else {
        layout.readerX = layout.hospitalityX = 4 * layout.dpiX + layout.dpiX / 2;
    }
}

int effectiveBarStyle(int style, int colour)
{
    if (style < bar_style::kNone || style > bar_style::kColour)
        return bar_style::kNone;
    return style == bar_style::kColour && colour == 0 ? bar_style::kNone : style;
}

bool isDarkColor(int rgb)
{
    // Red is the lowest byte. Pure red has a sum of 255 but a part of 252 or more, so it is not
    // dark and keeps black text; 0x646464 sums to 300 and is dark.
    const int r = rgb & 0xFF, g = (rgb >> 8) & 0xFF, b = (rgb >> 16) & 0xFF;
    return r + g + b < 375 && r < 252 && g < 252 && b < 252;
}

Rect barSpan(const PageLayout& layout, int knownDpi, int leftMarginOption)
{
    const int d = knownDpi;
    const int l = leftMarginOption * d / 100;
    // The right side is three tenths of an inch shorter. At 96 dots per inch, without a margin,
    // the span is -1 to 740 around centre 384.
    return {layout.centreX - 4 * d - d / 90 + l, 0, layout.centreX + 4 * d - 3 * d / 10 + l, 0};
}

bool drawBar(Surface& target, Rect bar, int style, int colour)
{
    switch (style) {
    case bar_style::kWhite:
        // The bar is a copy, so moving the rules up one pixel leaves the caller's rectangle alone.
        bar.top -= 1, bar.bottom -= 1;
        target.drawLine(bar.left, bar.top, bar.right, bar.top);
        target.drawLine(bar.left, bar.bottom, bar.right, bar.bottom);
        return false;
    case bar_style::kGray:
        target.drawRectangle(bar, kLightGray);
        return false;
    case bar_style::kBlack:
        target.drawRectangle(bar, kBlack);
        return true;
    case bar_style::kColour:
        target.drawRectangle(bar, colour);
        return isDarkColor(colour);
    default:
        return false;
    }
}

FontSpec scaledFont(const ReportFont& font, const Surface& target, const ReportContext& context)
{
    FontSpec scaled{font.face, font.height, font.weight, font.italic != 0, font.underline != 0};
    // Heights are stored for the screen's resolution. Their sign survives the scaling, so -12
    // becomes -38 on a printer of 300 dots per inch.
    if (isPrinting(target, context))
        scaled.height = mulDiv(font.height, context.printerDpiY, context.screenDpiY);
    return scaled;
}

void selectFont(Surface& target, const ReportContext& context, int which)
{
    const ReportFont& font = context.fonts.fonts[which];
    target.setFont(scaledFont(font, target, context));
    target.setTextColor(font.rgb);
}

std::string fitText(Surface& target, const std::string& text, int width)
{
    // A negative width fits nothing, not even an empty text, so columns that leave no room give an
    // empty result.
    const auto fits = [&](const std::string& s) { return std::abs(target.measure(s).width) <= width; };
    if (fits(text))
        return text;
    // The one-byte ellipsis of Windows-1252.
    const std::string ellipsis = "\x85";
    if (!fits(ellipsis))
        return {};
    // The longest beginning that leaves room for the ellipsis; widths grow with the length.
    std::size_t kept = 0, tooLong = text.size();
    // Halves the range while the beginning of length kept fits with the ellipsis and that of
    // length tooLong does not. If 6 of 10 characters fit, it tries 5, 7 and 6 and stops with kept
    // at 6.
    while (tooLong - kept > 1) {
        const std::size_t middle = (kept + tooLong) / 2;
        (fits(text.substr(0, middle) + ellipsis) ? kept : tooLong) = middle;
    }
    std::string cut = text.substr(0, kept);
    // Blanks at the cut are dropped so that the ellipsis follows a word directly.
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + ellipsis;
}

void drawPrintDate(Surface& target, const ReportContext& context, int x, int pageTop)
{
    if (!isPrinting(target, context) || !context.doc.options().printDate)
        return;
    ReportFont font;
    font.height = -9;
    font.weight = 400;
    font.pitchAndFamily = 0x12;
    font.face = LoadString(str::kTimesNewRoman);
    target.setFont(scaledFont(font, target, context));
    target.setTextColor(kBlack);
    char date[48];
    const LocalDate& d = context.today;
    // A month outside 1 to 12 is read as January, which keeps the string number within the month
    // names; snprintf cuts the text to the buffer.
    std::snprintf(date, sizeof date, " %02d %s %04d", d.day,
                  LoadString(str::kShortMonthBase + (d.month >= 1 && d.month <= 12 ? d.month : 1)).c_str(),
                  d.year);
    target.drawText(x, pageTop, LoadString(str::kPrinted) + date, HAlign::Right, VAlign::Top);
}

void drawPageTitle(Surface& target, PageLayout& layout, const ReportContext& context,
                   const std::string& title)
{
    const GeneralSettings& options = context.doc.options();
    const int d = knownDpiY(target, context);
    // Drawn before the title font is selected, because the print date sets its own font and
    // colour.
    drawPrintDate(target, context, 8 * layout.dpiX - layout.dpiX / 4, layout.pageTop);

    const int style = effectiveBarStyle(options.barStyle, options.barColor);
    selectFont(target, context, report_font::kTitle);
    const int baseline = layout.titleY + layout.pageTop;
    const Rect span = barSpan(layout, d, options.leftMargin);
    // Centred on the page: as wide as the bar's shorter side, and the band's, allow on each side.
    const int half = std::min(layout.centreX - std::max(span.left, 0),
                              std::min(span.right, kPageWidthTenths * layout.dpiX / 10) - layout.centreX);
    const std::string shown = fitText(target, title, 2 * (half - layout.dpiX / 20));
    bool white = false;
    if (style != bar_style::kNone) {
        // The bar takes its height from the title as cut, in the title font, and must be drawn
        // before the text or it would cover it.
        const int h = target.measure(shown).height;
        Rect bar = span;
        bar.top = baseline - d / 90 - h;
        bar.bottom = baseline + d / 90;
        white = drawBar(target, bar, style, options.barColor);
    }
    if (white)
        target.setTextColor(kWhite);
    target.drawText(layout.centreX, baseline, shown, HAlign::Center, VAlign::Bottom);
    // Callers get the target back with black text but still in the title font.
    target.setTextColor(kBlack);
    // Needs the row height set beforehand; reports that start higher overwrite this value after
    // the call.
    layout.rowY = 4 * layout.rowHeight;
}
