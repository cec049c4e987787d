// The Program laid out once on a tape and played back page band by page band draws exactly what
// drawing it directly draws, each call on the page that holds it.
#include "reports/TapeSurface.h"
#include "reports/PageLayout.h"
#include "reports/ProgramReport.h"
#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Op = RecordingSurface::Op;

bool sameOp(const Op& a, const Op& b)
{
    return a.kind == b.kind && a.x == b.x && a.y == b.y && a.x2 == b.x2 && a.y2 == b.y2 &&
           a.rect.left == b.rect.left && a.rect.top == b.rect.top && a.rect.right == b.rect.right &&
           a.rect.bottom == b.rect.bottom && a.text == b.text && a.color == b.color &&
           a.font.height == b.font.height && a.font.face == b.font.face;
}

class TapeSurfaceTest : public DocFixture
{
  protected:
    SampleSchedule s;
    ReportFonts fonts;
    void SetUp() override
    {
        s = buildSampleSchedule(open());
        LoadFonts(settings.profile(), true, "HT", fonts);
    }
    int draw(Surface& target, int weeks)
    {
        const ReportContext context{*doc, fonts, {2025, 1, 6}, 300, 300, 300, 300};
        return DrawProgram(target, context, s.c - 1, weeks);
    }
};

TEST_F(TapeSurfaceTest, PlayedBandsDrawWhatDrawingDirectlyDraws)
{
    RecordingSurface direct(300, 300);
    const int pages = draw(direct, 30);
    ASSERT_GT(pages, 1);

    RecordingSurface measure(300, 300);
    TapeSurface tape(measure);
    EXPECT_EQ(draw(tape, 30), pages);
    EXPECT_TRUE(measure.ops().empty()); // the tape only measures with it

    RecordingSurface whole(300, 300);
    tape.playBand(whole, 0, pages * kPageHeightTenths * 30);
    ASSERT_EQ(whole.ops().size(), direct.ops().size());
    for (std::size_t i = 0; i < whole.ops().size(); ++i)
        EXPECT_TRUE(sameOp(whole.ops()[i], direct.ops()[i])) << "call " << i << " " << direct.ops()[i].text;

    // Page by page, every call is played on a page that holds it, and a band far below plays nothing.
    const int band = kPageHeightTenths * 30;
    std::size_t played = 0;
    for (int page = 0; page < pages; ++page) {
        RecordingSurface sheet(300, 300);
        tape.playBand(sheet, page * band, (page + 1) * band);
        played += sheet.ops().size();
        // Nothing of the neighbouring pages is drawn only to be clipped away.
        for (const Op& op : sheet.ops())
            if (op.kind == RecordingSurface::Kind::Text) {
                const int reach = 2 * std::abs(op.font.height) + 2;
                EXPECT_TRUE(op.y + reach >= page * band && op.y - reach < (page + 1) * band)
                    << "page " << page + 1 << " plays " << op.text << " at row " << op.y;
            }
    }
    EXPECT_GE(played, direct.ops().size());
    RecordingSurface beyond(300, 300);
    tape.playBand(beyond, (pages + 5) * band, (pages + 6) * band);
    EXPECT_TRUE(beyond.ops().empty());
}

} // namespace
