// The page geometry shared by the reports: margins, columns, colours, bars, fonts, fitting a text
// to its width and the print date.
#include "reports/PageLayout.h"
#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

namespace {

using Op = RecordingSurface::Op;
using Kind = RecordingSurface::Kind;

// Margins are stored in hundredths of an inch, so one setting scales with the resolution, and the
// body top adds a third of an inch to the top margin.
TEST(PageLayout, TopMarginPutsTheTitleBaselineAThirdOfAnInchBelowIt)
{
    struct Case
    {
        int top, left, dpi, bodyTop, leftMargin;
    };
    // At 300 dpi a top margin of 99 is 297 pixels, and 297 + 100 gives 397. At 96 dpi a margin of
    // 50 gives 48 + 32 = 80, and at 600 dpi a left margin of 99 gives 594.
    const Case cases[] = {
        {0, 20, 300, 100, 60}, {99, 20, 300, 397, 60}, {50, 0, 96, 80, 0}, {50, 99, 600, 500, 594}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        GeneralSettings o;
        o.topMargin = static_cast<std::uint8_t>(c.top);
        o.leftMargin = static_cast<std::uint8_t>(c.left);
        RecordingSurface target(c.dpi, c.dpi);
        PageLayout l;
        PageMetrics(l, target, o);
        Layout(l, o, false);
        EXPECT_EQ(l.bodyTopY, c.bodyTop);
        EXPECT_EQ(l.titleY, c.bodyTop);
        EXPECT_EQ(l.leftMargin, c.leftMargin);
        // The centre stays four inches from the left edge whatever the left margin is, which the
        // cases vary from 0 to 99.
        EXPECT_EQ(l.centreX, 4 * c.dpi);
    }
}

TEST(PageLayout, ReaderAndHostColumnsShareTheLineOnlyWhenBothAreShown)
{
    struct Case
    {
        std::uint8_t hospitality, readers, showReader;
        int readerX, hostX; // at 100 dpi
    };
    // Turning off any one of the three options puts both columns at 450. Only the first case, with
    // all three on, splits them into 350 and 600.
    const Case cases[] = {{1, 1, 1, 350, 600}, {1, 1, 0, 450, 450}, {0, 1, 1, 450, 450}, {1, 0, 1, 450, 450}};
    for (const Case& c : cases) {
        GeneralSettings o;
        o.hospitality = c.hospitality, o.readers = c.readers, o.showReader = c.showReader;
        RecordingSurface target(100, 100);
        PageLayout l;
        PageMetrics(l, target, o);
        // The row height has to be in place before Layout, which takes half of it as the block
        // gap: 17 / 2 rounds down to 8.
        l.rowHeight = 17;
        Layout(l, o, true);
        EXPECT_EQ(l.readerX, c.readerX);
        EXPECT_EQ(l.hospitalityX, c.hostX);
        EXPECT_EQ(l.blockGap, 8);
    }
}

TEST(PageLayout, DarkColoursTurnTextWhite)
{
    // A dark colour passes two tests: a sum of parts below 375 and no part near full strength.
    // Thus 124 + 125 + 125 = 374 is dark and 375 is not, while a blue of 252 is light although its
    // sum is only 252.
    const std::pair<int, bool> cases[] = {
        {rgbOf(255, 255, 0), false},                                 // yellow: red is 252 or more
        {rgbOf(0, 0, 128), true},                                    // navy
        {rgbOf(124, 125, 125), true}, {rgbOf(125, 125, 125), false}, // the sum must stay below 375
        {rgbOf(0, 0, 252), false},    {kLightGray, false},           {kBlack, true},
    };
    for (const auto& [rgb, dark] : cases)
        EXPECT_EQ(isDarkColor(rgb), dark) << std::hex << rgb;
    // A colour bar with colour 0 counts as no bar, and so does a style number outside the known
    // ones, such as 7.
    EXPECT_EQ(effectiveBarStyle(bar_style::kColour, 0), bar_style::kNone);
    EXPECT_EQ(effectiveBarStyle(bar_style::kColour, rgbOf(0, 0, 128)), bar_style::kColour);
    EXPECT_EQ(effectiveBarStyle(7, 0), bar_style::kNone);
}

// On the recording surface a 16-pixel font is 8 pixels a character, the ellipsis ("\x85") included.
TEST(PageLayout, FitTextKeepsTheLongestBeginningThatLeavesRoomForTheEllipsis)
{
    struct Case
    {
        const char* text;
        int width;
        const char* shown;
    };
    // A shortened text gets the width less 8 pixels for the ellipsis. At 71 that leaves 63, room
    // for 7 characters; at 48 it leaves 40, room for "Jean " with its space, which is then
    // dropped.
    const Case cases[] = {
        {"Jean Paul", 72, "Jean Paul"},   // fits exactly
        {"Jean Paul", 71, "Jean Pa\x85"}, // 7 letters and the ellipsis
        {"Jean Paul", 48, "Jean\x85"},    // not "Jean \x85": no space before the ellipsis
        {"Jean Paul", 8, "\x85"},
        {"Jean Paul", 7, ""}, // not even the ellipsis
        {"", 0, ""},
    };
    RecordingSurface target(96, 96);
    // fitText gets no font of its own and measures with the one selected on the target, so this
    // must come first.
    target.setFont({"Arial", -16});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        EXPECT_EQ(fitText(target, c.text, c.width), c.shown);
    }
}

TEST(PageLayout, MulDivRoundsToTheNearest)
{
    EXPECT_EQ(mulDiv(-16, 300, 96), -50);
    // Negative values, as font heights are, round by magnitude too: cutting off the fraction would
    // give -40.
    EXPECT_EQ(mulDiv(-13, 300, 96), -41); // -40.625
    EXPECT_EQ(mulDiv(27, 600, 96), 169);  // 168.75
    // A zero divisor gives 0 instead of a division fault.
    EXPECT_EQ(mulDiv(5, 1, 0), 0);
}

// Draws page titles with the document's own options, so a test changes those through editOptions
// before it calls draw().
class PageTitle : public DocFixture
{
  protected:
    ReportFonts fonts;
    void SetUp() override
    {
        open();
        LoadFonts(settings.profile(), true, "HT", fonts);
    }
    // The context is the same for screen and printer; only the resolution of the surface differs,
    // 96 for the screen and 300 for printing.
    ReportContext context() { return {*doc, fonts, {2025, 1, 6}, 96, 96, 300, 300}; }
    // Draws the title on page band `page` and returns the layout.
    PageLayout draw(RecordingSurface& target, int page = 0)
    {
        PageLayout l;
        PageMetrics(l, target, doc->options());
        l.rowHeight = 20;
        Layout(l, doc->options(), false);
        // Pages lie one below another on a single surface, each 11 inches high, so page 1 at 300
        // dpi starts at y 3300. The title is placed from this value, so it must be set before
        // drawPageTitle.
        l.pageTop = page * 11 * target.dpiY();
        drawPageTitle(target, l, context(), "Pwogram");
        return l;
    }
};

TEST_F(PageTitle, BarStylesFillOutlineOrRuleAndChooseTheTextColour)
{
    struct Case
    {
        int style, colour;
        Kind kind; // what the bar is drawn with
        int fill;
        bool white;
    };
    // The colour cases differ only in the colour: navy is dark and gets white text, yellow is
    // light and keeps black. The fill of the white style is not compared, since that bar is two
    // lines and no rectangle.
    const Case cases[] = {
        {bar_style::kGray, 0, Kind::Rectangle, kLightGray, false},
        {bar_style::kBlack, 0, Kind::Rectangle, kBlack, true},
        {bar_style::kColour, rgbOf(0, 0, 128), Kind::Rectangle, rgbOf(0, 0, 128), true},
        {bar_style::kColour, rgbOf(255, 255, 0), Kind::Rectangle, rgbOf(255, 255, 0), false},
        {bar_style::kWhite, 0, Kind::Line, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        editOptions(*doc, [&](GeneralSettings& o) { o.barStyle = static_cast<std::uint8_t>(c.style); });
        editOptions(*doc, [&](GeneralSettings& o) { o.barColor = c.colour; });
        RecordingSurface target(300, 300); // printing: D is the printer's 300
        draw(target, 1);
        // Title font -27 scaled to 300 dpi: -84, a cell of 95 pixels. Baseline 150 + 100 + 3300.
        const int baseline = 3550;
        // The bar is shifted by the left margin of 60 pixels, while the title stays centred on
        // 1200. It runs from x 57 to 2370 and from y 3452 to 3553.
        const Rect bar{1200 - 1200 - 3 + 60, baseline - 3 - 95, 1200 + 1200 - 90 + 60, baseline + 3};
        const Op* title = target.findText("Pwogram");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->x, 1200);
        EXPECT_EQ(title->y, baseline);
        EXPECT_EQ(title->h, HAlign::Center);
        // -27 * 300 / 96 is -84.375, rounded to -84.
        EXPECT_EQ(title->font.height, -84);
        EXPECT_EQ(title->color, c.white ? kWhite : kBlack);
        const auto drawn = target.ofKind(c.kind);
        if (c.kind == Kind::Rectangle) {
            ASSERT_EQ(drawn.size(), 1u);
            EXPECT_EQ(drawn[0]->rect, bar);
            EXPECT_EQ(drawn[0]->color, c.fill);
        } else {
            ASSERT_EQ(drawn.size(), 2u);
            // Both lines are horizontal, each one pixel above its edge of the bar: y 3451 and
            // 3552.
            EXPECT_EQ((std::vector<int>{drawn[0]->y, drawn[0]->y2, drawn[1]->y, drawn[1]->y2}),
                      (std::vector<int>{bar.top - 1, bar.top - 1, bar.bottom - 1, bar.bottom - 1}));
            EXPECT_EQ(drawn[0]->x, bar.left);
            EXPECT_EQ(drawn[0]->x2, bar.right);
            EXPECT_TRUE(target.ofKind(Kind::Rectangle).empty());
        }
    }
}

TEST_F(PageTitle, NoBarDrawsTheTitleAloneAndSetsFourRows)
{
    RecordingSurface target(96, 96);
    const PageLayout l = draw(target);
    EXPECT_EQ(target.texts(), std::vector<std::string>{"Pwogram"});
    // With the default options the title is the sole operation, so neither a rectangle nor a line
    // was drawn.
    EXPECT_EQ(target.ops().size(), 1u);
    // 80 is four of the 20-pixel rows that draw() sets.
    EXPECT_EQ(l.rowY, 80);
    EXPECT_EQ(target.findText("Pwogram")->font.height, -27) << "not printing: the stored height";
}

TEST_F(PageTitle, PrintDateOnlyWhenPrintingWithTheOption)
{
    RecordingSurface screen(96, 96), printer(300, 300);
    draw(screen);
    draw(printer);
    EXPECT_EQ(printer.texts().size(), 1u) << "the option is off by default";
    editOptions(*doc, [&](GeneralSettings& o) { o.printDate = 1; });
    // Without clearing, the titles of the first two draws would still be counted and found below.
    screen.clear(), printer.clear();
    draw(screen);
    draw(printer, 2);
    // Even with the option on, the screen shows just the title.
    EXPECT_EQ(screen.texts().size(), 1u);
    const Op* date = printer.findText("Enprime 06 Jan 2025");
    ASSERT_NE(date, nullptr);
    // The date ends a quarter of an inch, 75 pixels, left of the 8-inch mark. It hangs from the
    // very top of page 2, at 2 * 3300, with no top margin added.
    EXPECT_EQ(date->x, 8 * 300 - 75);
    EXPECT_EQ(date->y, 2 * 3300);
    EXPECT_EQ(date->h, HAlign::Right);
    EXPECT_EQ(date->v, VAlign::Top);
    EXPECT_EQ(date->font.height, -28);
    EXPECT_EQ(date->font.face, "Times New Roman");
}

} // namespace
