// The Program on the recording surface at 96 dpi (the screen) over the sample schedule: where each
// label and value stands, the bars, the remove options, special weeks, the pagination, and texts as
// long as their fields kept inside their columns and clear of each other.
#include "reports/ProgramReport.h"
#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/ReportFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using Op = RecordingSurface::Op;
using Kind = RecordingSurface::Kind;

// At 96 dpi with the default fonts and margins: left X 19, body top 80, rows of 18 pixels (the
// 16-pixel Speaker and Text fonts are 18 high), the first block's speaker line at 80 + 4 rows.
constexpr int L = 19, X = 96, kRow = 18, kB = 152;

// Each test draws one or more weeks of the sample schedule onto a surface that records its
// operations instead of painting them, then looks the texts up and compares their positions, fonts
// and colours. GoogleTest builds a new fixture for each test, so a test may change weeks and
// options freely.
class ProgramReport : public ReportFixture
{
  protected:
    // Ids of the sample's brothers, congregations and hosts, and week(n) for the week index of its
    // nth week. It is filled by SetUp, so it can't be used before that.
    SampleSchedule s;

    void SetUp() override { s = buildSampleSchedule(openWithFonts()); }
    // Returns DrawProgram's result, which the tests of long runs and printing compare with the
    // number of pages.
    int draw(int firstWeek, int count, Surface& target)
    {
        return DrawProgram(target, context(), firstWeek, count);
    }
    // Doesn't clear the screen. A test that draws twice calls screen.clear() in between, or a
    // lookup could find a text of the earlier drawing.
    int draw(int firstWeek, int count = 1) { return draw(firstWeek, count, screen); }
    // Where `text` was drawn, or (-1, -1).
    bool drawn(const std::string& text) const { return screen.findText(text) != nullptr; }
    // The expected date comes from the document's own calendar, so no test spells one out.
    // FormatWeek counts weeks from one higher than the index used here, hence the + 1.
    std::string weekDate(int weekIndex)
    {
        return doc->calendar().FormatWeek(weekIndex + 1, kShortMonth | kWithYear, 0);
    }
    static std::string text(int id) { return LoadString(id); }
    // Writes both time fields, so the expected text is the same whichever of the two the report
    // picks. An ASSERT that fails here leaves only this helper; the calling test goes on.
    void setTimes(int cong, const std::string& time)
    {
        CongRecord r;
        ASSERT_NE(doc->ReadCong(doc->FindCong(cong).value_or(-1), r), 0);
        setText(r.timeOdd, time);
        setText(r.timeEven, time);
        ASSERT_TRUE(doc->UpdateCong(cong, r));
    }
};

TEST_F(ProgramReport, LabelsAndValuesStandInTheirColumns)
{
    editOptions(*doc, [&](GeneralSettings& o) { o.showReader = 1; }); // reader at 3.5 inches, host at 6
    // The x of each expected pair is the anchor of the text, not always its left edge:
    // right-aligned texts end there. The congregation label ends at 19 + 384 - 19 = 384, just left
    // of its value at 403. The date line stands at 152 - 24 = 128, and the chairman and outgoing
    // lines follow the speaker at 170 and 188.
    draw(s.week(0));
    using P = std::pair<int, int>;
    // clang-format off
    const std::pair<std::string, P> expected[] = {
        {weekDate(s.week(0)),          P{L, kB - 24}},
        {doc->TalkText(12),         P{L + X + X / 2, kB - 24}},
        {text(str::kSpeaker),          P{L + X / 10, kB}},
        {text(str::kCongregation),     P{L + 4 * X - X / 5, kB}},
        {"Dieunel Charles",            P{L + X, kB}},
        {"Jakm\xE8l",                  P{L + 4 * X, kB}},
        {"Diskou 12",                  P{L + 7 * X + X / 2, kB}},
        {text(str::kChairman),         P{L + X / 10, kB + kRow}},
        {"Wilner Joseph",              P{L + X, kB + kRow}},
        {text(str::kReader),           P{L + 336 - X / 5, kB + kRow}},
        {"Frantz Louis",               P{L + 336, kB + kRow}},
        {text(str::kHospitality),      P{L + 576 - X / 5, kB + kRow}},
        {"Marie Ang\xE8le Bastien",    P{L + 576, kB + kRow}},
        {text(str::kOutgoingSpeaker),  P{L + X / 10, kB + 2 * kRow}},
        {"Pou",                        P{L + 4 * X - X / 5, kB + 2 * kRow}},
        {"Jean-Baptiste Pierre",       P{L + X + X / 2, kB + 2 * kRow}},
        {"Okap N\xF2",                 P{L + 4 * X, kB + 2 * kRow}},
        {"Diskou 35",                  P{L + 7 * X, kB + 2 * kRow}},
    };
    // clang-format on
    for (const auto& [t, position] : expected)
        EXPECT_EQ(at(t), position) << t;
    // The loop above compares anchors only; a label with the wrong alignment would still have the
    // right anchor, so alignment is checked on its own.
    const auto rightAligned = [&](const std::string& t) { return screen.findText(t)->h == HAlign::Right; };
    EXPECT_TRUE(rightAligned(text(str::kCongregation)) && rightAligned("Pou") && rightAligned("Diskou 12"));
    EXPECT_FALSE(rightAligned("Diskou 35")) << "an outgoing talk is left-aligned";
    EXPECT_EQ(screen.findText(text(str::kSpeaker))->font.face, "Arial") << "labels in the Legend font";
    EXPECT_TRUE(screen.findText(text(str::kSpeaker))->font.italic);
    EXPECT_EQ(screen.findText("Dieunel Charles")->font.weight, 700) << "the Speaker font";
    EXPECT_EQ(screen.findText(weekDate(s.week(0)))->font.height, -19) << "the Date font";
}

TEST_F(ProgramReport, BlocksAdvanceByTheirLinesAndHalfARow)
{
    draw(s.week(0), 6);
    // Week 0 has one outgoing line: 5 rows and a half. Week 1 has two: 6 and a half.
    EXPECT_EQ(at("Ricardo Etienne").second, kB + 5 * kRow + kRow / 2);
    // Each block adds its own half row, rounded down by itself. Weeks 0 and 1 take 99 and 117
    // pixels and the assembly 45, so the speaker line of week 3 is at 152 + 99 + 117 + 45 = 413.
    const int b3 = kB + 11 * kRow + 2 * (kRow / 2) + (2 * kRow + kRow / 2); // after the assembly (2 rows)
    EXPECT_EQ(at("Emmanuel No\xEBl").second, b3);
    // Weeks 3 and 4 take 81 pixels each, which puts the speaker line of week 5 at 575 and its
    // date, 24 pixels higher, at 551.
    EXPECT_EQ(at(weekDate(s.week(5))).second, b3 + 2 * (4 * kRow + kRow / 2) - 24)
        << "empty weeks take 4.5 rows";
}

TEST_F(ProgramReport, OutgoingLinesCloseUpOverEmptySlots)
{
    HistoryRecord r = doc->WeekRecord(s.week(4));
    r.outSpeaker[3] = static_cast<std::uint16_t>(s.pierre), r.outCong[3] = static_cast<std::uint16_t>(s.okap);
    r.flags = 0; // an ordinary week whose only talk out sits in the fourth slot
    doc->StoreWeek(s.week(4), r);
    draw(s.week(4), 2);
    // The line is counted by the slots in use, not by the slot's index: the fourth slot is drawn
    // at 188, where an index of 3 would have put it at 242.
    EXPECT_EQ(at("Jean-Baptiste Pierre").second, kB + 2 * kRow) << "on the first outgoing line";
    EXPECT_GT(at(weekDate(s.week(5))).second, kB + 2 * kRow) << "the next week starts below it";
}

TEST_F(ProgramReport, ALongSpeakerNameKeepsItsColumn)
{
    // clang-format off
    struct Case { const char* first; const char* surname; bool label; bool cut; };
    // The name has the 288 pixels from L + X to L + 4 X, but the congregation label ends inside
    // that stretch. So room is made in two steps: first the label is dropped, and only a name that
    // still doesn't fit is cut.
    const Case cases[] = {
        {"Dieunel", "Charles", true, false},
        {"Evens-Maxime", "Lamothe-Desrosiers", false, false},     // the label gives way
        {"Jean-Marie-Evens-Max", "Lamothe-Desrosiers-Pi", false, true}, // twenty letters each: cut
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.surname);
        const int id = addSampleBrother(*doc, c.first, c.surname, s.jakmel);
        HistoryRecord r = doc->WeekRecord(s.week(0));
        r.incoming = static_cast<std::uint16_t>(id);
        doc->StoreWeek(s.week(0), r);
        screen.clear();
        draw(s.week(0));
        // The name is looked for by its position, since a name that was cut no longer equals the
        // one stored.
        const Op* name = nullptr;
        for (const Op& op : screen.ops())
            if (op.kind == Kind::Text && op.x == L + X && op.y == kB)
                name = &op;
        ASSERT_TRUE(name);
        // Measured in the font of the recorded operation itself, because a bolder or larger font
        // would make the same name wider.
        const int right = name->x + RecordingSurface::measureWith(name->font, name->text).width;
        EXPECT_LT(right, L + 4 * X) << "runs into the congregation";
        const Op* label = screen.findText(text(str::kCongregation));
        EXPECT_EQ(label != nullptr, c.label);
        // The label is right-aligned, so its left edge is its x less its width; the name has to
        // end before that.
        if (label) {
            EXPECT_LT(right, label->x - RecordingSurface::measureWith(label->font, label->text).width);
        }
        // 0x85 is the ellipsis in the Windows-1252 code page, the sign that a text was shortened.
        EXPECT_EQ(name->text.back() == '\x85', c.cut) << name->text;
    }
}

TEST_F(ProgramReport, ALongChairmanNameMakesTheReaderLabelGiveWay)
{
    editOptions(*doc, [&](GeneralSettings& o) { o.showReader = 1; });
    const int id = addSampleBrother(*doc, "Jean-Marie-Evens-Max", "Lamothe-Desrosiers-Pi", s.local);
    HistoryRecord r = doc->WeekRecord(s.week(0));
    r.chairman = static_cast<std::uint16_t>(id);
    doc->StoreWeek(s.week(0), r);
    draw(s.week(0));
    // The label ends at L + 336 - 19, within the 240 pixels the chairman's name may take, and so
    // it gives way. The reader's own name begins at L + 336, beyond that room, and isn't affected.
    EXPECT_FALSE(drawn(text(str::kReader)));
    EXPECT_TRUE(drawn("Frantz Louis")) << "the reader himself stays";
    for (const Op& op : screen.ops())
        if (op.kind == Kind::Text && op.x == L + X && op.y == kB + kRow) {
            EXPECT_LT(op.x + RecordingSurface::measureWith(op.font, op.text).width, L + 336) << op.text;
        }
}

// Readers scheduled but left off the Program: their column is empty, so nothing gives way to it.
TEST_F(ProgramReport, AReaderLeftOffTheProgramTakesNoRoomFromTheHost)
{
    editOptions(*doc, [&](GeneralSettings& o) { o.readers = 1; });
    editOptions(*doc, [&](GeneralSettings& o) { o.showReader = 0; });
    draw(s.week(0));
    EXPECT_FALSE(drawn(text(str::kReader)));
    EXPECT_FALSE(drawn("Frantz Louis"));
    // Without the reader the host moves from 6 inches (576) to 4.5 inches (432), and the label's
    // right edge moves with him, to 19 + 432 - 19 = 432.
    EXPECT_EQ(at(text(str::kHospitality)), (std::pair{L + 432 - X / 5, kB + kRow}));
    EXPECT_EQ(at("Marie Ang\xE8le Bastien"), (std::pair{L + 432, kB + kRow}));
}

// With the reader left off, his column and the host's are one, at 4.5 inches: the name there is the
// host's, so no "Lektè" may label it, whatever the week's keep flags.
TEST_F(ProgramReport, AColumnSharedWithTheHostCarriesOnlyTheHostsLabel)
{
    using namespace week_flags;
    struct Case
    {
        std::uint16_t flags;
        bool hospitality;
        std::vector<std::string> labels; // drawn right-aligned at the shared column
    };
    // Flags of 0 make an ordinary week, where the host is labelled without any keep flag. In the
    // third case only the reader is kept: the host's name is still drawn, but no label stands
    // before it, neither his own nor the reader's.
    const Case cases[] = {
        {kOtherEvent | kKeepHost | kKeepReader, true, {text(str::kHospitality)}},
        {kOverseerVisit | kKeepHost | kKeepReader, true, {text(str::kHospitality)}},
        {kOtherEvent | kKeepReader, true, {}},
        {0, true, {text(str::kHospitality)}},
        {kOtherEvent | kKeepReader, false, {text(str::kReader)}}, // the reader's column alone
    };
    editOptions(*doc, [&](GeneralSettings& o) { o.readers = 1; });
    editOptions(*doc, [&](GeneralSettings& o) { o.showReader = 0; });
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.labels) + " flags " + std::to_string(c.flags));
        editOptions(*doc, [&](GeneralSettings& o) { o.hospitality = c.hospitality; });
        HistoryRecord r = doc->WeekRecord(s.week(0));
        r.flags = c.flags;
        doc->StoreWeek(s.week(0), r);
        screen.clear();
        draw(s.week(0));
        // Labels are gathered by position and not by text, so a second label printed over the
        // first shows up as an extra entry.
        std::vector<std::string> labels;
        for (const Op& op : screen.ops())
            if (op.kind == Kind::Text && op.x == L + 432 - X / 5 && op.y == kB + kRow &&
                op.h == HAlign::Right)
                labels.push_back(op.text);
        EXPECT_EQ(labels, c.labels);
        // With hospitality on, the host must stand in the shared column, even in the case that has
        // no label; with it off, he must not be there.
        EXPECT_EQ(at("Marie Ang\xE8le Bastien") == (std::pair{L + 432, kB + kRow}), c.hospitality);
    }
}

TEST_F(ProgramReport, LongOutgoingNamesEndBeforeTheNextColumn)
{
    const int brother = addSampleBrother(*doc, "Jean-Marie-Evens-Max", "Lamothe-Desrosiers-Pi", s.local);
    const int cong = addSampleCong(*doc, "Kongregasyon P\xF2toprens Delmas Trant-Twa N\xF2 Lw\xE8s");
    // The meeting time makes the destination longer still, as it is printed with the
    // congregation's name.
    setTimes(cong, "10:00 AM");
    HistoryRecord r = doc->WeekRecord(s.week(0));
    r.outSpeaker[0] = static_cast<std::uint16_t>(brother), r.outCong[0] = static_cast<std::uint16_t>(cong);
    doc->StoreWeek(s.week(0), r);
    draw(s.week(0));
    const int y = kB + 2 * kRow;
    // The label ends at L + 4 X - 19, inside the room of the brother's name, which runs from L +
    // 1.5 X to L + 4 X.
    EXPECT_FALSE(drawn(text(str::kProgramFor))) << "the label gives way to the name";
    for (const Op& op : screen.ops()) {
        if (op.kind != Kind::Text || op.y != y)
            continue;
        const int right = op.x + RecordingSurface::measureWith(op.font, op.text).width;
        // The two columns are told apart by their x: the brother has 240 pixels up to the
        // congregation, and the congregation 288 up to the talk at L + 7 X.
        if (op.x == L + X + X / 2) {
            EXPECT_LT(right, L + 4 * X) << op.text;
        }
        if (op.x == L + 4 * X) {
            EXPECT_LT(right, L + 7 * X) << op.text;
        }
    }
    EXPECT_TRUE(drawn("Diskou 35"));
}

TEST_F(ProgramReport, AnEmptyWeekDrawsItsDateAndLabelsWithEmptyValues)
{
    editOptions(*doc, [&](GeneralSettings& o) { o.showReader = 1; });
    for (int week : {s.week(5), 3}) { // an empty week, and one before the week table
        SCOPED_TRACE(week);
        screen.clear();
        draw(week);
        // Empty values may be recorded as empty texts; they are left out so that only what a
        // reader would see is compared.
        std::vector<std::string> shown;
        for (const std::string& t : screen.texts())
            if (!t.empty())
                shown.push_back(t);
        // The comparison also fixes the order in which the texts are drawn. Neither the chairman's
        // nor the outgoing speakers' label is in the list: an empty week shows neither.
        EXPECT_EQ(shown, (std::vector<std::string>{doc->options().title, weekDate(week), text(str::kSpeaker),
                                                   text(str::kCongregation), text(str::kReader),
                                                   text(str::kHospitality)}));
    }
}

TEST_F(ProgramReport, DarkBarsTurnTheDateLineWhite)
{
    editOptions(*doc, [&](GeneralSettings& o) { o.barStyle = 2; });
    draw(s.week(0));
    const auto bars = screen.ofKind(Kind::Rectangle);
    // An ASSERT, since the lines below index the list: the page title's bar is drawn first and the
    // date line's second.
    ASSERT_EQ(bars.size(), 2u) << "the page title's and the date line's";
    // From the baseline (128) up by D / 80 and the Date font's 21 pixels, down by D / 90.
    EXPECT_EQ(bars[1]->rect, (Rect{18, 128 - 1 - 21, 759, 129}));
    EXPECT_EQ(bars[0]->rect.left, bars[1]->rect.left);
    EXPECT_EQ(bars[0]->rect.right, bars[1]->rect.right);
    EXPECT_EQ(screen.findText(weekDate(s.week(0)))->color, kWhite);
    EXPECT_EQ(screen.findText(doc->TalkText(12))->color, kWhite);
    EXPECT_EQ(screen.findText("Dieunel Charles")->color, kBlack) << "only the date line is on the bar";

    screen.clear();
    // Here the bar is filled with the colour set in barColor. The text turns white only on a dark
    // fill, not on every filled bar.
    editOptions(*doc, [&](GeneralSettings& o) { o.barStyle = 4; });
    editOptions(*doc, [&](GeneralSettings& o) { o.barColor = rgbOf(255, 255, 0); });
    draw(s.week(0));
    EXPECT_EQ(screen.findText(doc->TalkText(12))->color, kBlack) << "yellow is not dark";

    screen.clear();
    editOptions(*doc, [&](GeneralSettings& o) {
        o.barStyle = 3;
    }); // "white": two rules per bar, one pixel up, no fill
    draw(s.week(0));
    EXPECT_TRUE(screen.ofKind(Kind::Rectangle).empty());
    // Two bars with two rules each make four lines. The first pair belongs to the page title; the
    // date line's pair stands at 105 and 128, each one pixel above the matching edge of the filled
    // bar.
    const auto rules = screen.ofKind(Kind::Line);
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ((std::vector<int>{rules[2]->y, rules[3]->y}), (std::vector<int>{128 - 1 - 21 - 1, 129 - 1}));
}

TEST_F(ProgramReport, WithoutTalkNumbersADestinationOnAnotherDayNamesIt)
{
    draw(s.week(1));
    EXPECT_TRUE(drawn("Diskou 47") && drawn("Diskou 101"));
    // While talk numbers are shown, the destination carries no day, although this congregation
    // meets on Saturday.
    EXPECT_TRUE(drawn("Jakm\xE8l"));

    editOptions(*doc, [&](GeneralSettings& o) { o.noTalkNumbers = 1; });
    screen.clear();
    draw(s.week(1));
    EXPECT_FALSE(drawn("Diskou 47") || drawn("Diskou 8") || drawn("Diskou 101"));
    EXPECT_TRUE(drawn("Jakm\xE8l ( Sam )")) << "Saturday against the local Sunday; no time";
    EXPECT_TRUE(drawn("Ley\xF2gann")) << "same day: no bracket";

    // Once a time is set it comes first in the bracket, and the day follows only where it differs
    // from the local one. A congregation that meets on the same day shows its time alone.
    setTimes(s.jakmel, "9:30");
    setTimes(s.leogane, "14:00");
    screen.clear();
    draw(s.week(1));
    EXPECT_TRUE(drawn("Jakm\xE8l ( 9:30 - Sam )"));
    EXPECT_TRUE(drawn("Ley\xF2gann ( 14:00 )"));
}

TEST_F(ProgramReport, WithoutOutgoingSpeakersTheirLinesAndRowsGo)
{
    editOptions(*doc, [&](GeneralSettings& o) { o.noOutgoing = 1; });
    draw(s.week(0), 2);
    EXPECT_FALSE(drawn(text(str::kOutgoingSpeaker)));
    EXPECT_FALSE(drawn("Frantz Louis")) << "an outgoing speaker of the second week";
    // The row of the outgoing line is gone from the block as well: the next speaker line is at 152
    // + 81 = 233 and not at 251.
    EXPECT_EQ(at("Ricardo Etienne").second, kB + 4 * kRow + kRow / 2);
}

TEST_F(ProgramReport, AssemblyShowsItsNameAndStartsOutgoingLinesOnTheSpeakerLine)
{
    // Week 2 of the sample is the assembly. It has no outgoing speakers of its own that would
    // count here, so the two set below are the only ones.
    HistoryRecord r = doc->WeekRecord(s.week(2));
    r.outSpeaker[0] = static_cast<std::uint16_t>(s.pierre), r.outCong[0] = static_cast<std::uint16_t>(s.okap);
    r.outSpeaker[1] = static_cast<std::uint16_t>(s.joseph),
    r.outCong[1] = static_cast<std::uint16_t>(s.leogane);
    doc->StoreWeek(s.week(2), r);
    draw(s.week(2));
    // The event's name takes the place of the talk title on the date line. The event's own title
    // isn't printed.
    EXPECT_EQ(at("Asanble Sikonskripsyon"), (std::pair{L + X + X / 2, kB - 24}));
    EXPECT_FALSE(drawn("Rete Fid\xE8l"));
    EXPECT_FALSE(drawn(text(str::kSpeaker)));
    EXPECT_FALSE(drawn(text(str::kCongregation)));
    // Having no speaker or chairman line, an assembly starts its outgoing lines at 152 instead of
    // 188.
    EXPECT_EQ(at(text(str::kOutgoingSpeaker)).second, kB);
    EXPECT_EQ(at("Jean-Baptiste Pierre").second, kB);
    EXPECT_EQ(at("Wilner Joseph").second, kB + kRow);
    screen.clear();
    draw(s.week(2), 2);
    // The block is 4 rows and a half, 81 pixels, so the next speaker line is at 233.
    EXPECT_EQ(at("Emmanuel No\xEBl").second, kB + 4 * kRow + kRow / 2) << "two lines and two rows more";

    // A chairman shown in the assembly keeps his line: the second brother out goes below it, and
    // the block is a row taller.
    r.chairman = static_cast<std::uint16_t>(s.louis);
    doc->StoreWeek(s.week(2), r);
    screen.clear();
    draw(s.week(2));
    EXPECT_FALSE(drawn(text(str::kChairman))) << "no chairman label without its keep flag";
    // His name stands at L + X on the second line, where an outgoing name at L + 1.5 X would run
    // into it. This is why the second brother moves on to the third line, at 188.
    EXPECT_EQ(at("Frantz Louis"), (std::pair{L + X, kB + kRow}));
    EXPECT_EQ(at("Jean-Baptiste Pierre").second, kB);
    EXPECT_EQ(at("Wilner Joseph").second, kB + 2 * kRow);
    screen.clear();
    draw(s.week(2), 2);
    // The extra line makes the block 99 pixels high and puts the next speaker line at 251.
    EXPECT_EQ(at("Emmanuel No\xEBl").second, kB + 5 * kRow + kRow / 2);
}

TEST_F(ProgramReport, OverseerVisitShowsTheEventAndTheDutiesItKeeps)
{
    editOptions(*doc, [&](GeneralSettings& o) { o.showReader = 1; });
    draw(s.week(4));
    EXPECT_TRUE(drawn("Kenbe Lafwa nou Vivan"));
    EXPECT_EQ(at("Fr. Alexis D\xE9sir"), (std::pair{L + X, kB}));
    EXPECT_TRUE(drawn(text(str::kSpeaker)));
    // The keep flags decide about each label: the chairman and the host are kept in this week, the
    // reader isn't, although showReader is on.
    EXPECT_FALSE(drawn(text(str::kCongregation)));
    EXPECT_TRUE(drawn(text(str::kChairman)));
    EXPECT_TRUE(drawn(text(str::kHospitality)));
    EXPECT_FALSE(drawn(text(str::kReader)));
    // The total catches any text the checks above don't name. Unlike the test of the empty week,
    // it counts empty texts too.
    EXPECT_EQ(screen.texts().size(), 10u) << ::testing::PrintToString(screen.texts());

    // An other event without a record: its kind as the title and no speaker label.
    HistoryRecord r = doc->WeekRecord(s.week(9));
    r.flags = week_flags::kOtherEvent;
    doc->StoreWeek(s.week(9), r);
    screen.clear();
    draw(s.week(9));
    EXPECT_TRUE(drawn(text(str::kSpecialEvent)));
    EXPECT_FALSE(drawn(text(str::kSpeaker)));
}

TEST_F(ProgramReport, PaginationFillsPagesAndPrintingLeavesAQuarterInchMore)
{
    struct Case
    {
        // A week takes 4 rows plus one for each outgoing line. The half row between blocks isn't
        // counted: eleven weeks of 4 rows at 19 pixels are 836.
        int outgoingPerWeek, rowHeight;
        bool printing, noOutgoing;
        // Weeks on each page, in order. With two outgoing lines a week is 6 x 19 = 114 pixels:
        // seven make 798 and fit in 856, an eighth would make 912.
        std::vector<int> pages; // 24 weeks
    };
    // Available: 936 pixels (912 printing) less the body top of 80.
    const Case cases[] = {
        {0, 19, false, false, {11, 11, 2}},              // 44 rows: 836 <= 856
        {0, 19, true, false, {10, 10, 4}},               // 836 > 832
        {2, 19, false, false, {7, 7, 7, 3}},             // 6 rows a week
        {2, 19, false, true, {11, 11, 2}},               // outgoing lines take no rows
        {6, 100, false, false, std::vector<int>(24, 1)}, // too tall for any page: one a page
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.pages));
        // Every case works on a document opened for it, so outgoing speakers stored by one case
        // don't add rows to the next. Nothing below uses an id from s, which was filled for the
        // document of SetUp.
        open();
        const int first = doc->currentWeek() + 100; // past the sample's weeks
        for (int w = first; w < first + 24; ++w) {
            HistoryRecord r = doc->WeekRecord(w);
            // Only the speaker is set: a slot takes a row even without a congregation or a talk.
            for (int i = 0; i < c.outgoingPerWeek; ++i)
                r.outSpeaker[i] = 9;
            doc->StoreWeek(w, r);
        }
        // The 80 is the body top and the 96 the resolution. When noOutgoing is set, the slots
        // stored above must not change the result.
        EXPECT_EQ(paginateProgram(*doc, {first, 24, c.rowHeight, 80, 96, c.printing, c.noOutgoing}), c.pages);
    }
}

TEST_F(ProgramReport, ALongRunTakesAsManyPagesAsItNeeds)
{
    const int first = doc->currentWeek();
    for (int w = first; w < first + 52; ++w) {
        HistoryRecord r = doc->WeekRecord(w);
        // With all six slots in use a week has 4 + 6 rows, 180 pixels. Four weeks make 720 and fit
        // in the 856 of a page; five would make 900.
        std::fill(std::begin(r.outSpeaker), std::end(r.outSpeaker), static_cast<std::uint16_t>(s.pierre));
        doc->StoreWeek(w, r);
    }
    // 10 rows a week at 18 pixels: 4 weeks a page, 13 pages.
    EXPECT_EQ(draw(first, 52), 13);
    std::vector<int> titles;
    for (const Op& op : screen.ops())
        if (op.kind == Kind::Text && op.text == doc->options().title)
            titles.push_back(op.y);
    ASSERT_EQ(titles.size(), 13u);
    EXPECT_EQ(titles[12], 80 + 12 * 11 * 96) << "page p starts at p x 11 inches";
    // Week 51 is the fourth on the thirteenth page (51 = 12 x 4 + 3), below three blocks of 189
    // pixels: 12672 + 128 + 567 = 13367.
    EXPECT_EQ(at(weekDate(first + 51)).second, 12 * 11 * 96 + kB - 24 + 3 * (10 * kRow + kRow / 2));
}

TEST_F(ProgramReport, PrintingScalesFontsAndRowsToThePrinter)
{
    RecordingSurface printer(300, 300);
    // The same week and options as on the screen; only the resolution of the surface differs.
    EXPECT_EQ(draw(s.week(0), 1, printer), 1);
    const Op* speaker = printer.findText("Dieunel Charles");
    ASSERT_NE(speaker, nullptr);
    // -16 x 300 / 96 = -50, a row of 56; left X 60, body top 250, D = 300.
    EXPECT_EQ(speaker->font.height, -50);
    EXPECT_EQ(speaker->x, 60 + 300);
    EXPECT_EQ(speaker->y, 250 + 4 * 56);
    EXPECT_EQ(printer.findText("Wilner Joseph")->y, 250 + 5 * 56);
}

// Texts at the longest their fields hold, in every column, at the screen's and the printer's
// resolution: each text stays whole or ends in an ellipsis inside its column, on the page band and
// clear of every other text and of the bars it is not drawn on.
struct LongCase
{
    // Becomes the last part of the test's name, so it must be unique and hold only characters
    // GoogleTest allows there: letters, digits and underscores.
    const char* name;
    // A plain function pointer, so a lambda in the table below can't capture anything; it has to
    // work through its two arguments.
    void (*setup)(CObDoc&, const SampleSchedule&);
};

const char kCong49[] = "Kongregasyon Sen Mak Delmas Trant-Twa No Lwes Ant"; // the field's 49
// Begins like kCong49, so the check for what is left of a cut name covers both.
const char kCong40[] = "Kongregasyon Sen Mak Delmas Trant-Twa No";
const char kTitle92[] = "Ki jan nou ka kenbe lafwa nou vivan ak fidelite nan yon monn ki plen ak "
                        "pwoblem ak tantasyon";
const char kEventName39[] = "Fr. Jean-Marie Evens Lamothe-Desrosiers";
const char kEventTitle95[] = "Rete fidel a Jewova nan tan difisil yo: ki jan pou nou kenbe lafwa nou "
                             "ak lespwa nou vivan jous";

// Only the fields that change touches differ afterwards; this lets several setups work on the same
// week. The record is a local copy until it is stored, so change may itself add brothers or
// congregations to the document.
void changeWeek(CObDoc& doc, int week, const std::function<void(HistoryRecord&)>& change)
{
    HistoryRecord r = doc.WeekRecord(week);
    change(r);
    doc.StoreWeek(week, r);
}
// The week record keeps ids in 16 bits, while the helpers that add brothers, congregations and
// hosts return int. An id above 65535 would wrap around.
std::uint16_t id16(int id)
{
    return static_cast<std::uint16_t>(id);
}
// The tag keeps several brothers apart while their names stay long: with two letters the first
// name has 19 characters.
int longBrother(CObDoc& doc, int cong, const std::string& tag)
{
    return addSampleBrother(doc, "Jean-Marie-Evens-" + tag, "Lamothe-Desrosiers-Pi", cong);
}
// Talk 120, numbered "120", with a title of `title`.
void setTalk120(CObDoc& doc, const char* title)
{
    // editTalk counts from 0, while the week record's talk number counts from 1: index 119 here is
    // talk 120 there.
    editTalk(doc, 119, [&](TalkRecord& t) {
        setText(t.number, "120");
        setText(t.title, title);
    });
}
// Does the work of the fixture's setTimes for the setups, which are plain functions and get only
// the document and the schedule.
void setCongTimes(CObDoc& doc, int cong, const std::string& time)
{
    CongRecord r;
    doc.ReadCong(doc.FindCong(cong).value_or(-1), r);
    setText(r.timeOdd, time);
    setText(r.timeEven, time);
    doc.UpdateCong(cong, r);
}
void longIncoming(CObDoc& doc, const SampleSchedule& s)
{
    const int cong = addSampleCong(doc, kCong49);
    setTalk120(doc, kTitle92);
    changeWeek(doc, s.week(0), [&](HistoryRecord& r) {
        r.incoming = id16(longBrother(doc, cong, "Mx")), r.cong = id16(cong), r.talk = 120;
    });
    // The 49 letters of week 0 have to be cut; these 40 may be drawn whole or cut, as long as they
    // stay within their column.
    changeWeek(doc, s.week(1), [&](HistoryRecord& r) { r.cong = id16(addSampleCong(doc, kCong40)); });
}
// Six brothers out to a far congregation that meets on Saturday, at a time that fills its field.
void longOutgoing(CObDoc& doc, const SampleSchedule& s)
{
    const int cong = addSampleCong(doc, kCong49, 6, 6);
    setCongTimes(doc, cong, "10:30 A.M");
    setTalk120(doc, kTitle92);
    // Filling every slot puts long names on lines directly below each other, so texts that are too
    // high for their row would overlap.
    changeWeek(doc, s.week(0), [&](HistoryRecord& r) {
        for (int i = 0; i < kOutgoingSlots; ++i)
            r.outSpeaker[i] = id16(longBrother(doc, s.local, std::to_string(i))), r.outCong[i] = id16(cong),
            r.outTalk[i] = 120;
    });
}
void longDuties(CObDoc& doc, const SampleSchedule& s)
{
    const int host = addHost(doc, "Marie-Ange Dieudonne Bastien");
    // All three stand on one line, each limited by the start of the next one's column.
    changeWeek(doc, s.week(0), [&](HistoryRecord& r) {
        r.chairman = id16(longBrother(doc, s.local, "Ch"));
        r.reader = id16(longBrother(doc, s.local, "Re"));
        r.host = id16(host);
    });
}
void longEvents(CObDoc& doc, const SampleSchedule& s)
{
    using namespace week_flags;
    doc.StoreEvent(sampleEvent(s.week(2), kAssembly, kEventName39, kEventTitle95));
    doc.StoreEvent(
        sampleEvent(s.week(4), kOverseerVisit | kKeepChairman | kKeepHost, kEventName39, kEventTitle95));
    doc.StoreEvent(sampleEvent(s.week(5), kOtherEvent | kKeepReader, kEventName39, kEventTitle95));
    // The sample leaves this week empty, so besides the stored event its record needs the flags
    // too.
    changeWeek(doc, s.week(5), [](HistoryRecord& r) { r.flags = kOtherEvent | kKeepReader; });
}
// An assembly has no meeting, but may still show a chairman and a host: with two brothers out,
// and, in another assembly, with none.
void assembliesWithDuties(CObDoc& doc, const SampleSchedule& s)
{
    using namespace week_flags;
    const std::uint16_t flags = kAssembly | kKeepChairman | kKeepHost;
    doc.StoreEvent(sampleEvent(s.week(2), flags, "Asanble Sikonskripsyon"));
    doc.StoreEvent(sampleEvent(s.week(7), flags, "Asanble Distri"));
    // The chairman's and host's line lies between the two outgoing lines here, which is where
    // texts would collide if the second brother didn't move down.
    changeWeek(doc, s.week(2), [&](HistoryRecord& r) {
        r.flags = flags, r.chairman = id16(s.louis), r.host = id16(s.hostAnne);
        r.outSpeaker[0] = id16(s.pierre), r.outCong[0] = id16(s.okap), r.outTalk[0] = 35;
        r.outSpeaker[1] = id16(s.joseph), r.outCong[1] = id16(s.leogane), r.outTalk[1] = 8;
    });
    changeWeek(doc, s.week(7), [&](HistoryRecord& r) {
        r.flags = flags, r.chairman = id16(s.joseph), r.host = id16(s.hostMarie);
    });
}
// The setups can be combined because each changes different fields of week 0 and changeWeek keeps
// the rest. Both of the first two give talk 120 the same title, so their order doesn't matter.
void everythingLong(CObDoc& doc, const SampleSchedule& s)
{
    longIncoming(doc, s);
    longOutgoing(doc, s);
    longDuties(doc, s);
    longEvents(doc, s);
}
// clang-format off
const LongCase kLongCases[] = {
    {"IncomingCongregationAndTalkTitle", longIncoming},
    {"OutgoingDestinationsWithTalkNumbers", longOutgoing},
    {"OutgoingDestinationsWithTheirDayAndNoNumbers", [](CObDoc& doc, const SampleSchedule& s) {
         longOutgoing(doc, s);
         // Without talk numbers the destination also names its day, so the part that may not be
         // cut grows and leaves less room for the congregation's name.
         editOptions(doc, [&](GeneralSettings& o) { o.noTalkNumbers = 1; });
     }},
    {"ChairmanReaderAndHost", [](CObDoc& doc, const SampleSchedule& s) {
         longDuties(doc, s);
         editOptions(doc, [&](GeneralSettings& o) { o.showReader = 1; });
     }},
    {"ReaderWithoutHosts", [](CObDoc& doc, const SampleSchedule& s) {
         longDuties(doc, s);
         editOptions(doc, [&](GeneralSettings& o) { o.showReader = 1; });
         editOptions(doc, [&](GeneralSettings& o) { o.hospitality = 0; });
     }},
    {"ChairmanAlone", [](CObDoc& doc, const SampleSchedule& s) {
         longDuties(doc, s);
         editOptions(doc, [&](GeneralSettings& o) { o.readers = 0; });
         editOptions(doc, [&](GeneralSettings& o) { o.hospitality = 0; });
     }},
    {"EventNamesAndTitles", longEvents},
    {"AssembliesWithDuties", assembliesWithDuties},
    {"ProgramTitle", [](CObDoc& doc, const SampleSchedule&) {
         // The title twice with a space between has 185 characters, too many for one line of the
         // page.
         editOptions(doc, [&](GeneralSettings& o) { o.title = std::string(kTitle92) + " " + kTitle92; });
     }},
    {"EverythingAtTheWidestLeftMargin", [](CObDoc& doc, const SampleSchedule& s) {
         everythingLong(doc, s);
         editOptions(doc, [&](GeneralSettings& o) { o.showReader = 1; });
         // A larger left margin moves the columns to the right, so the last ones have the least
         // room before the edge of the sheet.
         editOptions(doc, [&](GeneralSettings& o) { o.leftMargin = 99; });
     }},
};
// clang-format on

class ProgramTexts : public ProgramReport, public ::testing::WithParamInterface<LongCase>
{
  protected:
    // The area a text covers, in pixels; right and bottom lie just outside it. The text is kept
    // for the failure messages.
    struct Box
    {
        Rect r;
        std::string text;
    };
    // Turns each recorded text from its anchor and alignment into the rectangle it covers, so that
    // texts aligned in different ways can be compared. Empty texts cover nothing and are skipped.
    static std::vector<Box> textBoxes(const RecordingSurface& target)
    {
        std::vector<Box> boxes;
        for (const Op& op : target.ops()) {
            if (op.kind != Kind::Text || op.text.empty())
                continue;
            const TextExtent e = RecordingSurface::measureWith(op.font, op.text);
            // A right-aligned text 60 pixels wide with its anchor at 384 covers 324 to 384;
            // centred on the same anchor it would cover 354 to 414.
            const int left = op.h == HAlign::Left    ? op.x
                             : op.h == HAlign::Right ? op.x - e.width
                                                     : op.x - e.width / 2;
            // Any alignment other than Top is taken to stand on y: a text 21 pixels high at 128
            // covers 107 to 128.
            const int top = op.v == VAlign::Top ? op.y : op.y - e.height;
            boxes.push_back({{left, top, left + e.width, top + e.height}, op.text});
        }
        return boxes;
    }
    // Touching edges don't count as an overlap. Rows of 18 pixels with fonts 18 high need this:
    // one text ends at 170 where the next begins.
    static bool overlap(const Rect& a, const Rect& b)
    {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    }
    // Shared edges count as inside, so a text may reach right up to the edge of its bar or of the
    // sheet.
    static bool inside(const Rect& inner, const Rect& outer)
    {
        return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
               inner.bottom <= outer.bottom;
    }
};

TEST_P(ProgramTexts, StayInTheirColumnsOnTheBandAndClearOfEachOther)
{
    GetParam().setup(*doc, s);
    // Needs a style with filled bars, which are recorded as rectangles. The style made of rules
    // records only lines, and the check against the bars would then have nothing to compare.
    editOptions(*doc, [&](GeneralSettings& o) { o.barStyle = bar_style::kGray; });
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        RecordingSurface target(dpi, dpi);
        // Ten weeks reach every week the setups change, the last being week 7.
        const int pages = draw(s.week(0), 10, target);
        // All pages are recorded on one surface, one below the other, each 11 inches high.
        const int band = 11 * dpi;
        const Rect sheet{0, 0, 8 * dpi, pages * band};
        std::vector<Rect> bars;
        for (const Op* bar : target.ofKind(Kind::Rectangle))
            bars.push_back(bar->rect);
        const std::vector<Box> boxes = textBoxes(target);
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Box& a = boxes[i];
            EXPECT_TRUE(inside(a.r, sheet)) << a.text;
            // The bottom is exclusive, hence the - 1: at 96 dpi a text that ends at 1056 still
            // lies wholly in the first band, as 1055 / 1056 is 0.
            EXPECT_EQ(a.r.top / band, (a.r.bottom - 1) / band) << "across two page bands: " << a.text;
            for (const Rect& bar : bars)
                EXPECT_TRUE(!overlap(a.r, bar) || inside(a.r, bar)) << "half on a bar: " << a.text;
            // Starting at i + 1 compares each pair once and no text with itself.
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                EXPECT_FALSE(overlap(a.r, boxes[j].r)) << a.text << " | " << boxes[j].text;
        }
    }
}

// A long name is cut to its column and keeps most of itself; talk numbers and the meeting time and
// day of a destination stay whole.
TEST_P(ProgramTexts, CutOnlyWhatDoesNotFit)
{
    GetParam().setup(*doc, s);
    draw(s.week(0), 10);
    for (const std::string& t : screen.texts()) {
        SCOPED_TRACE(t);
        // The whole name must not appear in any case; a shortened one differs from it by its
        // ellipsis.
        EXPECT_NE(t, kCong49) << "too long for its column";
        EXPECT_NE(t, kTitle92) << "too long for the bar";
        // Guards against cutting too much: a text reduced to a few letters would pass every check
        // on position. The length includes the ellipsis.
        if (t.starts_with("Kongregasyon Sen") || t.starts_with("Ki jan nou")) {
            EXPECT_GE(t.size(), 20u);
        }
        if (t.starts_with("Diskou ")) {
            EXPECT_EQ(t.find('\x85'), std::string::npos);
        }
        // The time and day come last, after the congregation's name, so the name has to be
        // shortened before the bracket. Cutting the joined text at its end would lose them.
        if (t.find("( 10:30") != std::string::npos) {
            EXPECT_TRUE(
                t.ends_with(doc->options().noTalkNumbers ? " ( 10:30 A.M - Sam )" : " ( 10:30 A.M )"));
        }
    }
}

// Runs both tests once for each of the ten cases. The outer param is GoogleTest's description of
// the instance, the inner one the LongCase whose name it takes.
INSTANTIATE_TEST_SUITE_P(LongTexts, ProgramTexts, ::testing::ValuesIn(kLongCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
