#pragma once
// The page geometry every report shares: resolution, margins, 11-inch page bands 8 inches wide,
// the page title with its bar, the print date and fonts scaled for the printer. Qt-free.
#include "platform/Clock.h"
#include "reports/Surface.h"

#include <string>

class CObDoc;
struct GeneralSettings;
struct ReportFont;
struct ReportFonts;

// Fonts of ReportFonts::fonts.
namespace report_font {
constexpr int kText = 0, kTitle = 1, kDate = 2, kTalk = 3, kLegend = 4, kSpeaker = 5, kSmall = 6, kFixed = 7;
}

// What a generator draws from besides the target.
struct ReportContext
{
    CObDoc& doc;
    const ReportFonts& fonts;
    LocalDate today;       // for the print date
    int screenDpiX = 96;   // the screen's pixels per inch; a target with another horizontal
    int screenDpiY = 96;   // resolution is being printed
    int printerDpiX = 300; // the printer's, 300 when there is none
    int printerDpiY = 300;
};

struct PageLayout
{
    int centreX = 0;
    int titleY = 0;
    int leftX = 0;
    int bodyTopY = 0;
    int dpiX = 0, dpiY = 0;
    int rowHeight = 0;
    int pageTop = 0;
    int rowY = 0;
    int blockGap = 0;
    int topMargin = 0;
    int leftMargin = 0;
    int hospitalityX = 0;
    int readerX = 0;
    int weekCount = 0;
    int firstWeek = 0;
};

constexpr int kPageHeightTenths = 110; // page band height, tenths of an inch
constexpr int kPageWidthTenths = 80;

// Bar styles of the option "Bar".
namespace bar_style {
constexpr int kNone = 0, kGray = 1, kBlack = 2, kWhite = 3, kColour = 4;
}

// a * b / c rounded to the nearest, as the scaling of fonts wants it; 0 for c == 0.
int mulDiv(int a, int b, int c);
bool isPrinting(const Surface& target, const ReportContext& context);
// The vertical resolution the view knows for the target: the printer's when printing.
int knownDpiY(const Surface& target, const ReportContext& context);

// Fills the resolution, body top Y (top margin + a third of an inch) and the capped left margin.
void PageMetrics(PageLayout& layout, const Surface& target, const GeneralSettings& options);
// Fills centre X, title Y, left X, the Program's block gap and its reader and hospitality columns.
void Layout(PageLayout& layout, const GeneralSettings& options, bool program);

// The style a bar is drawn in: a colour bar of colour 0 is none.
int effectiveBarStyle(int style, int colour);
// Red + green + blue < 375 and each below 252.
bool isDarkColor(int rgb);
// The horizontal span every title and date bar takes; top and bottom are left at 0.
Rect barSpan(const PageLayout& layout, int knownDpi, int leftMarginOption);
// Draws a bar (or its two rules for the white style) and returns whether text on it is white.
bool drawBar(Surface& target, Rect bar, int style, int colour);

// The stored font, scaled to the printer when printing.
FontSpec scaledFont(const ReportFont& font, const Surface& target, const ReportContext& context);
// Selects the scaled font and its colour.
void selectFont(Surface& target, const ReportContext& context, int which);

// `text` as it is when it is at most `width` wide in the target's current font, else cut with an
// ellipsis so that it is; nothing when not even the ellipsis fits.
std::string fitText(Surface& target, const std::string& text, int width);

// "Enprime dd Mmm yyyy" right-aligned at x on the page band's top, when printing with the option on.
void drawPrintDate(Surface& target, const ReportContext& context, int x, int pageTop);
// The page title of one page band with its bar and the print date; row Y becomes 4 rows. A title
// wider than the bar, or than the band, is cut to it.
void drawPageTitle(Surface& target, PageLayout& layout, const ReportContext& context,
                   const std::string& title);
