// The speakers lists on the recording surface at 96 dpi: who is listed, the number lines of 20, the
// continuation of a brother's numbers on the next page, the congregation block and "Pa Asiye".
#include "reports/SpeakerTalksReport.h"

#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/ReportFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Op = RecordingSurface::Op;

// At 96 dpi with the default fonts and margins: left margin 19, body top 80, rows of 18 pixels
// (the 16-pixel Speaker and Text fonts are 18 high); a bar's D / 4 is 24.
constexpr int L = 19, X = 96, T = 80, R = 18, kPage = 11 * 96;

class SpeakerTalks : public ReportFixture
{
  protected:
    int local = 0, other = 0;

    void SetUp() override
    {
        openWithFonts();
        local = addSampleCong(*doc, "Lokal");
        other = addSampleCong(*doc, "Okap");
        editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = local; });
    }
    // A brother of `cong` who gives `talks`; the table is sorted by name, so names set the order.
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
    static std::vector<int> range(int first, int last)
    {
        std::vector<int> out;
        for (int t = first; t <= last; ++t)
            out.push_back(t);
        return out;
    }
    int speakerTalks(int cong = 0, int circuit = 0)
    {
        return DrawSpeakerTalks(screen, context(), cong, circuit);
    }
    int localSpeakers() { return DrawLocalSpeakers(screen, context()); }
    std::string number(int talk) const { return getText(doc->talks()[talk - 1].number); }
    // Every text drawn equal to `text`.
    std::vector<const Op*> all(const std::string& text) const
    {
        std::vector<const Op*> out;
        for (const Op& op : screen.ops())
            if (op.kind == RecordingSurface::Kind::Text && op.text == text)
                out.push_back(&op);
        return out;
    }
};

TEST_F(SpeakerTalks, WhoIsListed)
{
    const int circuit = doc->AddCircuit([] {
        auto c = zeroRecord<CircuitRecord>();
        setText(c.name, "Nord");
        return c;
    }());
    const int inCircuit = addSampleCong(*doc, "Podepe");
    CongRecord r;
    ASSERT_NE(doc->ReadCong(*doc->FindCong(inCircuit), r), 0);
    r.circuit = static_cast<std::uint16_t>(circuit);
    ASSERT_TRUE(doc->UpdateCong(inCircuit, r));
    brother("Abel", local, {1}, kRoleOutgoing); // a local outgoing speaker
    brother("Bazil", local, {2});               // local, not going out
    brother("Chal", other, {3});                // another congregation's speaker
    brother("Dezi", other, {4}, 0, kInactive);  // inactive
    brother("Eli", other, {});                  // gives no talk
    brother("Fab", inCircuit, {5});             // in the circuit
    brother("Gaspa", 0, {6});                   // of no congregation
    struct Case
    {
        bool local;
        int cong, circuit;
        std::vector<std::string> listed;
    };
    const Case cases[] = {
        {false, 0, 0, {"Jan Abel", "Jan Chal", "Jan Fab", "Jan Gaspa"}},
        {false, local, 0, {"Jan Abel"}},
        {false, other, 0, {"Jan Chal"}},
        {false, 0, circuit, {"Jan Fab"}},
        {true, local, 0, {"Jan Abel", "Jan Bazil"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local << " " << c.cong << " " << c.circuit);
        screen.clear();
        if (c.local)
            localSpeakers();
        else
            speakerTalks(c.cong, c.circuit);
        std::vector<std::string> names;
        for (const std::string& t : screen.texts())
            if (t.rfind("Jan ", 0) == 0)
                names.push_back(t);
        EXPECT_EQ(names, c.listed);
    }
    // The title names the congregation, or the circuit after "Oratè".
    screen.clear();
    speakerTalks(0, circuit);
    EXPECT_NE(screen.findText(LoadString(str::kSpeakerWord) + " - Nord"), nullptr);
    screen.clear();
    speakerTalks(other);
    EXPECT_EQ(screen.texts().front(), "Okap");
}

// 20 numbers fill a line and leave an empty one after it; the 21st starts a second line.
TEST_F(SpeakerTalks, TwentyNumbersALine)
{
    struct Case
    {
        int talks;
        std::pair<int, int> last; // where the last number stands
        int nextName;             // the baseline of the next brother's name
    };
    // The first name line at T + 4 R - 24, its address line a row lower, the numbers 1.5 rows lower
    // still; an entry ends a row and a third after its last line of numbers.
    const int numbers = T + 4 * R + R + R / 2 + R - R - R / 2;
    const int next = numbers + R + R / 2 + R / 3 + R - 24;
    const Case cases[] = {
        {19, {L + X + 18 * (X / 3), numbers}, next},
        {20, {L + X + 19 * (X / 3), numbers}, next + R},
        {21, {L + X, numbers + R}, next + R},
    };
    const int a = brother("A", other, {});
    brother("B", other, {200});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.talks);
        BrotherRecord r;
        ASSERT_NE(doc->ReadBrother(*doc->FindBrother(a), r), 0);
        for (int t : range(1, c.talks))
            setTalkBit(r.talks, t, true);
        ASSERT_TRUE(doc->UpdateBrother(a, r, zeroRecord<BrotherExtRecord>()));
        screen.clear();
        ASSERT_EQ(speakerTalks(), 1);
        EXPECT_EQ(at(number(1)), std::pair(L + X, numbers));
        EXPECT_EQ(at(number(c.talks)), c.last);
        EXPECT_EQ(at("Jan A").second, T + 4 * R - 24);
        EXPECT_EQ(at("Jan B").second, c.nextName);
        EXPECT_EQ(at(LoadString(str::kTalkDash)), std::pair(L + X / 10, numbers));
    }
}

// A brother whose numbers run past the page goes on at the top of the next one: the page title, his
// name line and address line with row Y at 3 rows, then his numbers from the first place, unlabelled.
TEST_F(SpeakerTalks, NumbersGoOnOnTheNextPage)
{
    for (int i = 0; i < 11; ++i)
        brother("A" + std::to_string(10 + i), other, {1});
    brother("Long", other, range(2, 201));
    // Eleven entries of 69 pixels from row 72 leave row 831: the long one's sixth line would be
    // past 10 inches, so its numbers from the 101st on are on page 2.
    ASSERT_EQ(speakerTalks(), 2);
    const auto names = all("Jan Long");
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[1]->y, kPage + T + 3 * R - 24);
    const auto titles = all(LoadString(str::kSpeakerWord));
    ASSERT_EQ(titles.size(), 2u);
    EXPECT_EQ(titles[1]->y, kPage + T);
    EXPECT_EQ(all(LoadString(str::kTalkDash)).size(), 12u); // the label is not repeated
    EXPECT_EQ(at(number(101)), std::pair(L + X + 19 * (X / 3), T + 4 * R + 11 * 69 + R + 4 * R));
    EXPECT_EQ(at(number(102)), std::pair(L + X, kPage + T + 4 * R));
    EXPECT_EQ(at(number(201)), std::pair(L + X + 19 * (X / 3), kPage + T + 8 * R));
    for (const Op& op : screen.ops())
        EXPECT_LT(op.kind == RecordingSurface::Kind::Text ? op.y : 0, 2 * kPage) << op.text;
}

TEST_F(SpeakerTalks, TheCongregationBlockHeadsTheFirstPage)
{
    const int coordinator = brother("Kowo", other, {}); // gives no talk: not listed
    BrotherRecord c;
    ASSERT_NE(doc->ReadBrother(*doc->FindBrother(coordinator), c), 0);
    setText(c.address1, "12 Ri Lakay");
    setText(c.phone, "3712-4455");
    auto ext = zeroRecord<BrotherExtRecord>();
    setText(ext.email, "kowo@example.ht");
    ASSERT_TRUE(doc->UpdateBrother(coordinator, c, ext));
    brother("Speaker", other, {7});
    struct Case
    {
        std::string time;
        bool time1, time2; // drawn
    };
    // Time 1 needs more than 3 characters before its " ( year )", time 2 more than 6.
    const Case cases[] = {{"9:30 AM", true, true}, {"2:00 P", true, false}, {"930", false, false}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.time);
        CongRecord r;
        ASSERT_NE(doc->ReadCong(*doc->FindCong(other), r), 0);
        setText(r.address1, "Sal Ri Lakay");
        setText(r.phone2, "2262-0345");
        setText(r.timeOdd, t.time);
        setText(r.timeEven, t.time);
        r.talkCoordinator = static_cast<std::uint16_t>(coordinator);
        ASSERT_TRUE(doc->UpdateCong(other, r));
        screen.clear();
        ASSERT_EQ(speakerTalks(other), 1);
        const int w = doc->currentWeek() + 1;
        const std::string time1 =
            t.time + " ( " + std::to_string(doc->calendar().MeetingYearOfWeek(w)) + " )";
        const std::string time2 =
            t.time + " ( " + std::to_string(doc->calendar().MeetingYearOfWeek(w + 52)) + " )";
        const auto line = [](int n) { return T + n * R + R / 2; };
        EXPECT_EQ(at(LoadString(str::kKingdomHall)), std::pair(L + X / 10, line(1)));
        EXPECT_EQ(at("Jan Kowo"), std::pair(L + 5 * X + X / 2, line(1)));
        EXPECT_EQ(at("Sal Ri Lakay"), std::pair(L + X / 10, line(2)));
        EXPECT_EQ(at("12 Ri Lakay"), std::pair(L + 5 * X + X / 2, line(2)));
        EXPECT_EQ(at("3712-4455"), std::pair(L + 5 * X + X / 2, line(4)));
        EXPECT_EQ(at("2262-0345"), std::pair(L + X / 10, line(5)));
        EXPECT_EQ(at("kowo@example.ht"), std::pair(L + 3 * X, line(5)));
        EXPECT_EQ(at(time1), t.time1 ? std::pair(L + 3 * X, line(1)) : std::pair(-1, -1));
        EXPECT_EQ(at(time2), t.time2 ? std::pair(L + 3 * X, line(2)) : std::pair(-1, -1));
        // The list starts 4 rows lower.
        EXPECT_EQ(at("Jan Speaker").second, T + 8 * R - 24);
    }
    // A coordinator who is not there leaves his columns empty.
    CongRecord r;
    ASSERT_NE(doc->ReadCong(*doc->FindCong(other), r), 0);
    r.talkCoordinator = 999;
    ASSERT_TRUE(doc->UpdateCong(other, r));
    screen.clear();
    speakerTalks(other);
    EXPECT_NE(screen.findText(LoadString(str::kKingdomHall)), nullptr);
    EXPECT_EQ(screen.findText("12 Ri Lakay"), nullptr);
}

TEST_F(SpeakerTalks, ContactLinesAndTheServantMark)
{
    BrotherRecord r = brotherRecord("Jan", "Pye", other);
    r.status = 1; // ministerial servant
    setTalkBit(r.talks, 3, true);
    setText(r.address1, "14, Ri Kapwa");
    setText(r.address2, "Potoprens");
    setText(r.phone, "3712-4455");
    auto ext = zeroRecord<BrotherExtRecord>();
    setText(ext.phone2, "2940-1180");
    setText(ext.email, "jb.pierre@example.ht");
    ASSERT_TRUE(doc->AddBrother(r, ext));
    const std::string name = "Jan Pye ( " + LoadString(str::kServantWord) + " )";
    const int b0 = T + 4 * R - 24, b1 = T + 4 * R, phoneX = L + 8 * X - X / 2;
    speakerTalks();
    EXPECT_EQ(at(name), std::pair(L, b0));
    EXPECT_EQ(at("Okap"), std::pair(L + 2 * X + X / 2, b0)); // all congregations: his congregation
    EXPECT_EQ(at("3712-4455"), std::pair(phoneX, b0));
    EXPECT_EQ(screen.findText("3712-4455")->h, HAlign::Right);
    EXPECT_EQ(at("14, Ri Kapwa"), std::pair(L + X / 10, b1));
    EXPECT_EQ(at("Potoprens"), std::pair(L + 3 * X, b1));
    EXPECT_EQ(at("2940-1180"), std::pair(phoneX, b1));
    EXPECT_EQ(screen.findText("jb.pierre@example.ht"), nullptr);
    screen.clear();
    speakerTalks(other);
    EXPECT_EQ(at("jb.pierre@example.ht"), std::pair(L + 3 * X, b0 + 4 * R)); // one congregation: his e-mail,
    // below the congregation block
    EXPECT_EQ(screen.findText("Okap")->y, T); // the title only
}

TEST_F(SpeakerTalks, UnassignedListsTheTalksNoLocalSpeakerGives)
{
    editTalkTitles(*doc, [](int t) { return t < 180 ? "Tit" : ""; });
    brother("A", local, {1, 2, 3}, kRoleOutgoing);
    brother("B", local, range(5, 180));
    brother("C", other, {4}); // not local: talk 4 stays unassigned
    ASSERT_EQ(speaker_list::unassignedScanLimit(*doc), 180);
    localSpeakers();
    const auto head = all(LoadString(str::kUnassigned));
    ASSERT_EQ(head.size(), 1u);
    EXPECT_EQ(at(number(4)).second, head[0]->y + 24 + R + R / 2 - R - R / 2);
    for (int t : {1, 2, 3, 5, 179, 180})
        EXPECT_EQ(all(number(t)).size(), 1u) << t;    // only on the brother's line
    EXPECT_EQ(screen.findText(number(181)), nullptr); // past the scan limit
    EXPECT_EQ(screen.texts().front(), "Lokal");
    // Without a local congregation: every congregation's brothers under "Oratè", their congregations
    // named, none for "Pa Asiye".
    editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = 0; });
    screen.clear();
    localSpeakers();
    EXPECT_EQ(screen.texts().front(), LoadString(str::kSpeakerWord));
    EXPECT_NE(screen.findText("Jan C"), nullptr);
    EXPECT_EQ(all("Okap").size(), 1u);
    EXPECT_EQ(all("Lokal").size(), 2u);
}

TEST_F(SpeakerTalks, TheScanLimitOfUnassigned)
{
    struct Case
    {
        std::vector<int> blank; // records with blank titles
        int limit;
    };
    const Case cases[] = {{{}, 200},         {{160, 161}, 160}, {{120, 121}, 200}, {{150, 151}, 200},
                          {{151, 152}, 151}, {{170, 172}, 200}, {{199}, 200},      {{199, 200}, 199}};
    for (const Case& c : cases) {
        editTalkTitles(*doc, [&](int t) {
            return std::find(c.blank.begin(), c.blank.end(), t) != c.blank.end() ? "  " : "Tit";
        });
        EXPECT_EQ(speaker_list::unassignedScanLimit(*doc), c.limit) << c.blank.size();
    }
}

TEST_F(SpeakerTalks, AnEmptyTableDrawsNothing)
{
    EXPECT_EQ(speakerTalks(), 1);
    EXPECT_TRUE(screen.ops().empty());
    EXPECT_EQ(localSpeakers(), 1); // "Pa Asiye" alone
    EXPECT_NE(screen.findText(LoadString(str::kUnassigned)), nullptr);
}

} // namespace
