// The wish list printout on the recording surface: where the caption, the heads and each column
// stand on the screen and at a printer's resolution, long texts fitted inside their columns, and
// 40 lines on each page band.
#include "reports/WishListReport.h"

#include "reports/RecordingSurface.h"
#include "rules/WishListRules.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "store/WishList.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Kind = RecordingSurface::Kind;

// Checks the printout by drawing a small selection of wanted talks into a recording surface and
// reading back the recorded texts with their positions and fonts. A test fills the shared wish
// record through want(), then draw() lays it out on a surface whose resolution the test picks and
// returns the page count. Expected positions are recomputed in integer arithmetic from the
// resolution, so the roundings here have to match those of the layout.
class WishListReport : public DocFixture
{
  protected:
    ReportFonts fonts;
    WishRecord wishes = zeroRecord<WishRecord>();

    void SetUp() override
    {
        open();
        LoadFonts(settings.profile(), true, "HT", fonts);
    }
    // Sets both the wanted bit and the priority of a talk. It only adds, so wishes pile up in the
    // record until a test zeroes it.
    void want(int talk, int priority)
    {
        setTalkBit(wishes.wanted, talk, true);
        wish::setPriority(wishes, talk, priority);
    }
    int draw(RecordingSurface& target)
    {
        // The context is the same for every target, so differences between a 96 and a 300 dpi
        // drawing come from the surface's own resolution.
        const ReportContext context{*doc, fonts, {2025, 1, 6}, 96, 96, 300, 300};
        return DrawWishList(target, context, wishes);
    }
};

TEST_F(WishListReport, EachTextStandsInItsColumn)
{
    want(5, wish::kHigh);
    want(12, wish::kLow);
    struct Case
    {
        int dpi;
        int left, top, line; // the left margin, the top margin and the line height it gives
    };
    // At 96 dpi the 16-pixel Text font is 18 high (a tenth more: 19); at 300 dpi it is scaled to 50,
    // 56 high and 61 a line. Margins are 0.2 and 0.5 inch.
    for (const Case& c : {Case{96, 19, 48, 19}, Case{300, 60, 150, 61}}) {
        RecordingSurface target(c.dpi, c.dpi);
        ASSERT_EQ(draw(target), 1);
        // Multiplying before dividing keeps the quarter inches: at 96 dpi priority is 19 + 504 =
        // 523 and last is 19 + 624 - 9 = 634.
        const int x = c.dpi, priority = c.left + x * 21 / 4, last = c.left + x * 13 / 2 - x / 10;
        const auto line = [&](int n) { return c.top + n * c.line; };
        const std::string never = "    -";
        // clang-format off
        const struct { std::string text; int x, y; } expected[] = {
            {wish::kPrintCaption,                c.left,         c.top},
            {LoadString(str::kTalk),             c.left,         line(2)},
            {LoadString(str::kPriority),         priority,       line(2)},
            {LoadString(str::kLastGiven),        last,           line(2)},
            {"5",                                c.left,         line(3)},
            {doc->TalkText(5),                c.left + x / 3, line(3)},
            {wish::priorityWord(wish::kHigh),    priority,       line(3)},
            {"12",                               c.left,         line(4)},
            {doc->TalkText(12),               c.left + x / 3, line(4)},
            {wish::priorityWord(wish::kLow),     priority,       line(4)},
        };
        // clang-format on
        for (const auto& e : expected) {
            const RecordingSurface::Op* op = target.findText(e.text);
            // Stops the test before a missing text is dereferenced below.
            ASSERT_NE(op, nullptr) << e.text << " at " << c.dpi;
            EXPECT_EQ(std::pair(op->x, op->y), std::pair(e.x, e.y)) << e.text << " at " << c.dpi;
            EXPECT_EQ(op->v, VAlign::Top);
        }
        // The caption is in the Legend font, the lines in the Text font, both scaled when printing.
        EXPECT_EQ(target.findText(wish::kPrintCaption)->font.height,
                  mulDiv(fonts.fonts[4].height, c.dpi, 96));
        EXPECT_EQ(target.findText("5")->font.height, mulDiv(fonts.fonts[0].height, c.dpi, 96));
        EXPECT_EQ(target.findText("5")->font.face, fonts.fonts[0].face);
        EXPECT_EQ(target.texts().size(), 4u + 2 * 4u) << "caption, heads and two lines of four";
    }
}

TEST_F(WishListReport, LongTitlesEndBeforeThePriorityColumn)
{
    const std::string longTitle(90, 'W');
    editTalk(*doc, doc->FindTalk(7).value(), [&](TalkRecord& t) { setText(t.title, longTitle); });
    want(7, wish::kMedium);
    RecordingSurface target(96, 96);
    draw(target);
    const int left = 19, priority = left + 96 * 21 / 4;
    const RecordingSurface::Op* title = nullptr;
    // The title is cut, so it is found by place instead of text: x is 19 + 32 = 51, and y must be
    // past the heads, which stand at exactly 86.
    for (const auto& op : target.ops())
        if (op.kind == Kind::Text && op.x == left + 96 / 3 && op.y > 48 + 2 * 19)
            title = &op;
    ASSERT_NE(title, nullptr);
    // 0x85 is the ellipsis in Windows-1252, the mark of a shortened text.
    EXPECT_EQ(title->text.back(), '\x85') << title->text;
    // Measured in the font recorded with the text; the title must end by 523 - 4 = 519, leaving a
    // gap before the priority.
    EXPECT_LE(title->x + RecordingSurface::measureWith(title->font, title->text).width, priority - 96 / 20);
    EXPECT_NE(target.findText(wish::priorityWord(wish::kMedium)), nullptr);
}

TEST_F(WishListReport, FortyLinesAPageBandEachWithItsHeader)
{
    struct Case
    {
        int talks, pages;
    };
    // An empty list still gives one page, 40 wishes fill it exactly, and the 41st and 81st each
    // open another.
    for (const Case& c : {Case{0, 1}, Case{40, 1}, Case{41, 2}, Case{81, 3}}) {
        // Without this reset the wishes of the previous case would carry over into the next.
        wishes = zeroRecord<WishRecord>();
        for (int t = 1; t <= c.talks; ++t)
            want(t, wish::kMedium);
        RecordingSurface target(300, 300);
        EXPECT_EQ(draw(target), c.pages) << c.talks;
        int captions = 0, lastY = 0;
        for (const auto& op : target.ops()) {
            if (op.kind != Kind::Text || op.text != wish::kPrintCaption)
                continue;
            // The captions counted so far serve as the page index, so the expected rows are 150,
            // 3450 and 6750.
            EXPECT_EQ(op.y, captions * 11 * 300 + 150) << "page " << captions << " of " << c.talks;
            ++captions;
        }
        EXPECT_EQ(captions, c.pages);
        for (const auto& op : target.ops())
            lastY = std::max(lastY, op.y - (c.pages - 1) * 11 * 300);
        EXPECT_LT(lastY, 11 * 300) << "every text inside its band";
    }
}

} // namespace
