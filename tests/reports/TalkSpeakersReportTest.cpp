// TalkSpeakers on the recording surface at 96 dpi: the counts its command takes, the two columns of
// names, counts that stay as they were taken, and a talk whose speakers run onto the next page.
#include "reports/TalkSpeakersReport.h"

#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/ReportFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using Op = RecordingSurface::Op;

// At 96 dpi with the default fonts and margins: left margin 19, body top 80, rows of 18 pixels.
// Talk 1's header stands at row 4.5 (less D / 4 = 24), its first names 2.5 rows above row 6.83.
constexpr int L = 19, X = 96, T = 80, R = 18, kPage = 11 * 96;
constexpr int kHeader = T + 4 * R + R / 2 - 24, kNames = T + 4 * R + R / 2 + R / 3 + 2 * R - 2 * R - R / 2;

class TalkSpeakers : public ReportFixture
{
  protected:
    int local = 0, other = 0;

    void SetUp() override
    {
        openWithFonts();
        local = addSampleCong(*doc, "Lokal");
        other = addSampleCong(*doc, "Okap");
        editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = local; });
        editTalkTitles(*doc, [](int t) { return t < 170 ? "Tit " + std::to_string(t + 1) : std::string(); });
    }
    int brother(const std::string& surname, int cong, std::vector<int> talks, std::uint8_t roles = 0,
                std::uint8_t status = 0)
    {
        BrotherRecord r = brotherRecord("Jan", surname, cong, 0, roles);
        r.status = status;
        for (int t : talks)
            setTalkBit(r.talks, t, true);
        const int id = doc->AddBrother(r, zeroRecord<BrotherExtRecord>()).value_or(0);
        return id;
    }
    int draw(const TalkSpeakerCounts& counts)
    {
        screen.clear();
        return DrawTalkSpeakers(screen, context(), counts);
    }
    int countOf(const std::string& text) const
    {
        const auto texts = screen.texts();
        return static_cast<int>(std::count(texts.begin(), texts.end(), text));
    }
};

TEST_F(TalkSpeakers, TheCommandCountsOtherCongregationsAndLocalOutgoingSpeakers)
{
    brother("A", local, {1}, kRoleOutgoing);            // counted
    brother("B", local, {1});                           // not going out
    brother("C", local, {1}, kRoleOutgoing, kInactive); // inactive local: not an outgoing speaker
    brother("D", other, {1, 2});                        // counted
    brother("E", other, {1, 2}, 0, kInactive);          // counted though inactive
    brother("F", 0, {2, 170});                          // of no congregation: counted
    const TalkSpeakerCounts counts = countTalkSpeakers(*doc);
    EXPECT_EQ(counts.talks, 170); // talk record 170 is the first blank one from 150 on
    EXPECT_EQ(counts.counts[0], 3);
    EXPECT_EQ(counts.counts[1], 3);
    EXPECT_EQ(counts.counts[169], 1);
    EXPECT_EQ(counts.counts[2], 0);
    struct Case
    {
        int blank; // the only blank title, -1 for none
        int talks;
    };
    for (const Case& c : {Case{-1, 200}, Case{149, 200}, Case{150, 150}, Case{199, 199}}) {
        editTalkTitles(*doc, [&](int t) { return t == c.blank ? " " : "Tit"; });
        EXPECT_EQ(countTalkSpeakers(*doc).talks, c.talks) << c.blank;
    }
}

TEST_F(TalkSpeakers, NamesStandInTwoColumnsUnderTheirTalk)
{
    brother("A", other, {1});
    brother("B", 0, {1});
    brother("C", local, {1}, kRoleOutgoing);
    brother("D", other, {1}, 0, kInactive); // counted, never named
    const TalkSpeakerCounts counts = countTalkSpeakers(*doc);
    ASSERT_EQ(counts.counts[0], 4);
    draw(counts);
    EXPECT_EQ(screen.texts().front(), LoadString(str::kPublicTalkList));
    EXPECT_EQ(at(FormatString(str::kTalkNumber, "1")), std::pair(L, kHeader));
    EXPECT_EQ(at("Tit 1"), std::pair(L + X, kHeader));
    EXPECT_EQ(at("Jan A ( Okap )"), std::pair(L + X / 10, kNames));
    EXPECT_EQ(at("Jan B"), std::pair(L + X / 10 + 4 * X, kNames)); // no congregation
    EXPECT_EQ(at("Jan C ( Lokal )"), std::pair(L + X / 10, kNames + R));
    EXPECT_EQ(countOf("Jan D ( Okap )"), 0);
    // Talk 2 has no speaker: its header is half a row below the names' last row.
    EXPECT_EQ(at(FormatString(str::kTalkNumber, "2")).second, kNames + R + 2 * R + R / 2 + R / 2 - 24);
}

// The counts are those the command took: a speaker added later is not named, one fewer leaves the
// place empty, until the command counts again.
TEST_F(TalkSpeakers, TheCountsStayAsTheCommandTookThem)
{
    brother("A", other, {5});
    brother("B", other, {5});
    const TalkSpeakerCounts taken = countTalkSpeakers(*doc);
    brother("AA", other, {5}); // sorts between A and B
    brother("C", other, {5});
    draw(taken);
    EXPECT_EQ(countOf("Jan A ( Okap )") + countOf("Jan AA ( Okap )") + countOf("Jan B ( Okap )") +
                  countOf("Jan C ( Okap )"),
              2);
    EXPECT_EQ(countOf("Jan AA ( Okap )"), 1); // the first two in table order
    EXPECT_EQ(countOf("Jan B ( Okap )"), 0);
    draw(countTalkSpeakers(*doc));
    EXPECT_EQ(countOf("Jan C ( Okap )"), 1);
}

// A talk that only an inactive brother of another congregation gives: its header and an empty line.
TEST_F(TalkSpeakers, AnInactiveSpeakerLeavesAnEmptyLine)
{
    brother("A", other, {3}, 0, kInactive);
    const TalkSpeakerCounts counts = countTalkSpeakers(*doc);
    draw(counts);
    const int three = at(FormatString(str::kTalkNumber, "3")).second;
    const int four = at(FormatString(str::kTalkNumber, "4")).second;
    EXPECT_EQ(four - three, R / 3 + R + R + R / 2);
    EXPECT_EQ(countOf("Jan A ( Okap )"), 0);
}

TEST_F(TalkSpeakers, SpeakersGoOnUnderTheHeaderOnTheNextPage)
{
    for (int i = 0; i < 100; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "B%03d", i);
        brother(name, other, {1});
    }
    draw(countTalkSpeakers(*doc));
    // 47 rows of two fit below talk 1's header; the 95th name opens page 2.
    EXPECT_EQ(at("Jan B093 ( Okap )"), std::pair(L + X / 10 + 4 * X, kNames + 46 * R));
    EXPECT_EQ(at("Jan B094 ( Okap )"), std::pair(L + X / 10, kPage + kNames));
    EXPECT_EQ(at("Jan B095 ( Okap )"), std::pair(L + X / 10 + 4 * X, kPage + kNames));
    EXPECT_EQ(countOf(FormatString(str::kTalkNumber, "1")), 2);
    const Op* second = nullptr;
    for (const Op& op : screen.ops())
        if (!second && op.text == LoadString(str::kPublicTalkList) && op.y > kPage)
            second = &op;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->y, kPage + T);
}

} // namespace
