// The talk coordinators' list: what each congregation's entry holds (a coordinator with a contact
// record, one without, none at all), where its texts stand on the bar of its first line at 96 dpi,
// and how many entries a page band takes.
#include "reports/CoordinatorsReport.h"
#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

namespace {

using Kind = RecordingSurface::Kind;

class CoordinatorsReport : public DocFixture
{
  protected:
    ReportFonts fonts;
    int withContact = 0, bare = 0, none = 0; // congregation ids

    void SetUp() override
    {
        open();
        LoadFonts(settings.profile(), true, "HT", fonts);
        withContact = addSampleCong(*doc, "Jakm\xE8l");
        bare = addSampleCong(*doc, "Okap N\xF2");
        none = addSampleCong(*doc, "Ley\xF2gann");
        BrotherRecord pierre = brotherRecord("Jean-Baptiste", "Pierre", withContact);
        setText(pierre.phone, "509 3456 7890");
        setText(pierre.address1, "12, Ri Lamarre");
        setText(pierre.address2, "Jakm\xE8l");
        // A second phone of 5 characters is none; the third takes its place.
        BrotherExtRecord ext = extRecord(0, "12345", "jb.pierre@example.ht");
        setText(ext.phone3, "3711 2233");
        const int p = doc->AddBrother(pierre, ext).value_or(0);
        BrotherRecord etienne = brotherRecord("Ricardo", "Etienne", bare);
        setText(etienne.phone, "4422 1100");
        setText(etienne.address1, "Ri 5");
        const int e = doc->AddBrother(etienne, zeroRecord<BrotherExtRecord>()).value_or(0);
        setCoordinator(withContact, p);
        setCoordinator(bare, e);
    }
    void setCoordinator(int cong, int brother)
    {
        CongRecord r;
        ASSERT_NE(doc->ReadCong(doc->FindCong(cong).value_or(-1), r), 0);
        r.talkCoordinator = static_cast<std::uint16_t>(brother);
        ASSERT_TRUE(doc->UpdateCong(cong, r));
    }
    int draw(RecordingSurface& target)
    {
        const ReportContext context{*doc, fonts, {2025, 1, 6}, 96, 96, 300, 300};
        return DrawCoordinators(target, context);
    }
};

TEST_F(CoordinatorsReport, EachCongregationHasItsEntryInTableOrder)
{
    const auto entries = coordinators::coordinatorEntries(*doc);
    ASSERT_EQ(entries.size(), 3u);
    using Phones = std::vector<std::string>;
    // Sorted by name: Jakmèl, Leyògann, Okap Nò.
    EXPECT_EQ(entries[0].congregation, "Jakm\xE8l");
    EXPECT_EQ(entries[0].coordinator, "Jean-Baptiste Pierre");
    EXPECT_TRUE(entries[0].contact);
    EXPECT_EQ(entries[0].phones, (Phones{"509 3456 7890", "3711 2233"}));
    EXPECT_EQ(entries[0].email, "jb.pierre@example.ht");
    EXPECT_EQ(entries[0].address, (Phones{"12, Ri Lamarre", "Jakm\xE8l"}));
    EXPECT_EQ(entries[1].congregation, "Ley\xF2gann");
    EXPECT_EQ(entries[1].coordinator, "  -");
    EXPECT_FALSE(entries[1].contact);
    EXPECT_EQ(entries[2].coordinator, "Ricardo Etienne");
    // No contact record: only the first phone (his address lines are not drawn).
    EXPECT_FALSE(entries[2].contact);
    EXPECT_EQ(entries[2].phones, (Phones{"4422 1100"}));
}

TEST_F(CoordinatorsReport, TheTextsOfAnEntryStandInTheirPlaces)
{
    // 96 dpi: left 19, body top 80, rows of 18 (the Text and Speaker fonts' height); the first
    // entry from row Y 4R: first line on 80 + 72 - 24, the next two on 152 and 170.
    constexpr int L = 19, X = 96, B = 128, Y2 = 152, Y3 = 170;
    editOptions(*doc, [&](GeneralSettings& o) { o.barStyle = bar_style::kBlack; });
    RecordingSurface screen(96, 96);
    ASSERT_EQ(draw(screen), 1);
    struct Want
    {
        const char* text;
        int x, y;
        HAlign h;
    };
    const Want wants[] = {
        {"Jean-Baptiste Pierre", L, B, HAlign::Left},
        {"Jakm\xE8l", L + 2 * X + X / 2, B, HAlign::Left},
        {"509 3456 7890", L + 7 * X + X / 2, B, HAlign::Right},
        {"12, Ri Lamarre", L + X / 10, Y2, HAlign::Left},
        {"3711 2233", L + 7 * X + X / 2, Y2, HAlign::Right},
        {"jb.pierre@example.ht", L + 3 * X, Y3, HAlign::Left},
    };
    for (const Want& w : wants) {
        SCOPED_TRACE(w.text);
        const auto* op = screen.findText(w.text);
        ASSERT_TRUE(op);
        EXPECT_EQ(op->x, w.x);
        EXPECT_EQ(op->y, w.y);
        EXPECT_EQ(op->h, w.h);
        EXPECT_EQ(op->v, VAlign::Bottom);
    }
    // The first line is white on its black bar; the address below it is not.
    EXPECT_EQ(screen.findText("Jean-Baptiste Pierre")->color, kWhite);
    EXPECT_EQ(screen.findText("Jakm\xE8l")->color, kWhite);
    EXPECT_EQ(screen.findText("12, Ri Lamarre")->color, kBlack);
    // The page title's bar and one bar an entry, behind its first line.
    const auto bars = screen.ofKind(Kind::Rectangle);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(bars[1]->rect.top, B - 96 / 80 - 18);
    EXPECT_EQ(bars[1]->rect.bottom, B + 96 / 90);
    // Without contact data nothing but the first line.
    EXPECT_EQ(screen.findText("Ri 5"), nullptr);
}

TEST_F(CoordinatorsReport, APageBandTakesTwelveEntries)
{
    // Entries of 4 rows from row Y 4R while row Y + 2R stays within 10 inches: 12 at 96 dpi.
    const std::pair<int, int> cases[] = {{12, 1}, {13, 2}, {24, 2}, {25, 3}};
    int congs = 3;
    for (const auto& [count, pages] : cases) {
        SCOPED_TRACE(count);
        for (; congs < count; ++congs)
            addSampleCong(*doc, "Kongregasyon " + std::to_string(congs));
        RecordingSurface screen(96, 96);
        EXPECT_EQ(draw(screen), pages);
        int titles = 0, lowest = 0;
        for (const auto& op : screen.ops()) {
            if (op.kind != Kind::Text)
                continue;
            titles += op.text == LoadString(str::kCoordinatorsTitle);
            lowest = std::max(lowest, op.y - (titles - 1) * 11 * 96);
        }
        EXPECT_EQ(titles, pages);
        EXPECT_LE(lowest, 11 * 96); // every line inside its band
    }
}

} // namespace
