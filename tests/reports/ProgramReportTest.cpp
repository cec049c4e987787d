// The Program on the recording surface at 96 dpi (the screen) over the sample schedule: where each
// label and value stands, the bars, the remove options, special weeks and the pagination.
#include "reports/ProgramReport.h"
#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Op = RecordingSurface::Op;
using Kind = RecordingSurface::Kind;

// At 96 dpi with the default fonts and margins: left X 19, body top 80, rows of 18 pixels (the
// 16-pixel Speaker and Text fonts are 18 high), the first block's speaker line at 80 + 4 rows.
constexpr int L = 19, X = 96, kRow = 18, kB = 152;

class ProgramReport : public DocFixture
{
  protected:
    SampleSchedule s;
    ReportFonts fonts;
    RecordingSurface screen{96, 96};

    void SetUp() override
    {
        s = buildSampleSchedule(open());
        LoadFonts(settings.profile(), true, "HT", fonts);
    }
    int draw(int firstWeek, int count, Surface& target)
    {
        const ReportContext context{*doc, fonts, {2025, 1, 6}, 96, 96, 300, 300};
        return DrawProgram(target, context, firstWeek, count);
    }
    int draw(int firstWeek, int count = 1) { return draw(firstWeek, count, screen); }
    // Where `text` was drawn, or (-1, -1).
    std::pair<int, int> at(const std::string& text) const
    {
        const Op* op = screen.findText(text);
        return op ? std::pair{op->x, op->y} : std::pair{-1, -1};
    }
    bool drawn(const std::string& text) const { return screen.findText(text) != nullptr; }
    std::string weekDate(int weekIndex)
    {
        return doc->calendar().FormatWeek(weekIndex + 1, kShortMonth | kWithYear, 0);
    }
    static std::string text(int id) { return LoadString(id); }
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
    doc->options().showReader = 1; // reader at 3.5 inches, host at 6
    draw(s.week(0));
    using P = std::pair<int, int>;
    // clang-format off
    const std::pair<std::string, P> expected[] = {
        {weekDate(s.week(0)),          P{L, kB - 24}},
        {doc->TalkText(12, 0),         P{L + X + X / 2, kB - 24}},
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
    const int b3 = kB + 11 * kRow + 2 * (kRow / 2) + (2 * kRow + kRow / 2); // after the assembly (2 rows)
    EXPECT_EQ(at("Emmanuel No\xEBl").second, b3);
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
    EXPECT_EQ(at("Jean-Baptiste Pierre").second, kB + 2 * kRow) << "on the first outgoing line";
    EXPECT_GT(at(weekDate(s.week(5))).second, kB + 2 * kRow) << "the next week starts below it";
}

TEST_F(ProgramReport, ALongSpeakerNameKeepsItsColumn)
{
    // clang-format off
    struct Case { const char* first; const char* surname; bool label; bool cut; };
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
        const Op* name = nullptr;
        for (const Op& op : screen.ops())
            if (op.kind == Kind::Text && op.x == L + X && op.y == kB)
                name = &op;
        ASSERT_TRUE(name);
        const int right = name->x + RecordingSurface::measureWith(name->font, name->text).width;
        EXPECT_LT(right, L + 4 * X) << "runs into the congregation";
        const Op* label = screen.findText(text(str::kCongregation));
        EXPECT_EQ(label != nullptr, c.label);
        if (label) {
            EXPECT_LT(right, label->x - RecordingSurface::measureWith(label->font, label->text).width);
        }
        EXPECT_EQ(name->text.back() == '\x85', c.cut) << name->text;
    }
}

TEST_F(ProgramReport, ALongChairmanNameMakesTheReaderLabelGiveWay)
{
    doc->options().showReader = 1;
    const int id = addSampleBrother(*doc, "Jean-Marie-Evens-Max", "Lamothe-Desrosiers-Pi", s.local);
    HistoryRecord r = doc->WeekRecord(s.week(0));
    r.chairman = static_cast<std::uint16_t>(id);
    doc->StoreWeek(s.week(0), r);
    draw(s.week(0));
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
    doc->options().readers = 1;
    doc->options().showReader = 0;
    draw(s.week(0));
    EXPECT_FALSE(drawn(text(str::kReader)));
    EXPECT_FALSE(drawn("Frantz Louis"));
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
    const Case cases[] = {
        {kOtherEvent | kKeepHost | kKeepReader, true, {text(str::kHospitality)}},
        {kOverseerVisit | kKeepHost | kKeepReader, true, {text(str::kHospitality)}},
        {kOtherEvent | kKeepReader, true, {}},
        {0, true, {text(str::kHospitality)}},
        {kOtherEvent | kKeepReader, false, {text(str::kReader)}}, // the reader's column alone
    };
    doc->options().readers = 1;
    doc->options().showReader = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.labels) + " flags " + std::to_string(c.flags));
        doc->options().hospitality = c.hospitality;
        HistoryRecord r = doc->WeekRecord(s.week(0));
        r.flags = c.flags;
        doc->StoreWeek(s.week(0), r);
        screen.clear();
        draw(s.week(0));
        std::vector<std::string> labels;
        for (const Op& op : screen.ops())
            if (op.kind == Kind::Text && op.x == L + 432 - X / 5 && op.y == kB + kRow &&
                op.h == HAlign::Right)
                labels.push_back(op.text);
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(at("Marie Ang\xE8le Bastien") == (std::pair{L + 432, kB + kRow}), c.hospitality);
    }
}

TEST_F(ProgramReport, LongOutgoingNamesEndBeforeTheNextColumn)
{
    const int brother = addSampleBrother(*doc, "Jean-Marie-Evens-Max", "Lamothe-Desrosiers-Pi", s.local);
    const int cong = addSampleCong(*doc, "Kongregasyon P\xF2toprens Delmas Trant-Twa N\xF2 Lw\xE8s");
    setTimes(cong, "10:00 AM");
    HistoryRecord r = doc->WeekRecord(s.week(0));
    r.outSpeaker[0] = static_cast<std::uint16_t>(brother), r.outCong[0] = static_cast<std::uint16_t>(cong);
    doc->StoreWeek(s.week(0), r);
    draw(s.week(0));
    const int y = kB + 2 * kRow;
    EXPECT_FALSE(drawn(text(str::kProgramFor))) << "the label gives way to the name";
    for (const Op& op : screen.ops()) {
        if (op.kind != Kind::Text || op.y != y)
            continue;
        const int right = op.x + RecordingSurface::measureWith(op.font, op.text).width;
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
    doc->options().showReader = 1;
    for (int week : {s.week(5), 3}) { // an empty week, and one before the week table
        SCOPED_TRACE(week);
        screen.clear();
        draw(week);
        std::vector<std::string> shown;
        for (const std::string& t : screen.texts())
            if (!t.empty())
                shown.push_back(t);
        EXPECT_EQ(shown, (std::vector<std::string>{doc->options().title, weekDate(week), text(str::kSpeaker),
                                                   text(str::kCongregation), text(str::kReader),
                                                   text(str::kHospitality)}));
    }
}

TEST_F(ProgramReport, DarkBarsTurnTheDateLineWhite)
{
    doc->options().barStyle = 2;
    draw(s.week(0));
    const auto bars = screen.ofKind(Kind::Rectangle);
    ASSERT_EQ(bars.size(), 2u) << "the page title's and the date line's";
    // From the baseline (128) up by D / 80 and the Date font's 21 pixels, down by D / 90.
    EXPECT_EQ(bars[1]->rect, (Rect{18, 128 - 1 - 21, 759, 129}));
    EXPECT_EQ(bars[0]->rect.left, bars[1]->rect.left);
    EXPECT_EQ(bars[0]->rect.right, bars[1]->rect.right);
    EXPECT_EQ(screen.findText(weekDate(s.week(0)))->color, kWhite);
    EXPECT_EQ(screen.findText(doc->TalkText(12, 0))->color, kWhite);
    EXPECT_EQ(screen.findText("Dieunel Charles")->color, kBlack) << "only the date line is on the bar";

    screen.clear();
    doc->options().barStyle = 4;
    doc->options().barColor = rgbOf(255, 255, 0);
    draw(s.week(0));
    EXPECT_EQ(screen.findText(doc->TalkText(12, 0))->color, kBlack) << "yellow is not dark";

    screen.clear();
    doc->options().barStyle = 3; // "white": two rules per bar, one pixel up, no fill
    draw(s.week(0));
    EXPECT_TRUE(screen.ofKind(Kind::Rectangle).empty());
    const auto rules = screen.ofKind(Kind::Line);
    ASSERT_EQ(rules.size(), 4u);
    EXPECT_EQ((std::vector<int>{rules[2]->y, rules[3]->y}), (std::vector<int>{128 - 1 - 21 - 1, 129 - 1}));
}

TEST_F(ProgramReport, WithoutTalkNumbersADestinationOnAnotherDayNamesIt)
{
    draw(s.week(1));
    EXPECT_TRUE(drawn("Diskou 47") && drawn("Diskou 101"));
    EXPECT_TRUE(drawn("Jakm\xE8l"));

    doc->options().noTalkNumbers = 1;
    screen.clear();
    draw(s.week(1));
    EXPECT_FALSE(drawn("Diskou 47") || drawn("Diskou 8") || drawn("Diskou 101"));
    EXPECT_TRUE(drawn("Jakm\xE8l ( Sam )")) << "Saturday against the local Sunday; no time";
    EXPECT_TRUE(drawn("Ley\xF2gann")) << "same day: no bracket";

    setTimes(s.jakmel, "9:30");
    setTimes(s.leogane, "14:00");
    screen.clear();
    draw(s.week(1));
    EXPECT_TRUE(drawn("Jakm\xE8l ( 9:30 - Sam )"));
    EXPECT_TRUE(drawn("Ley\xF2gann ( 14:00 )"));
}

TEST_F(ProgramReport, WithoutOutgoingSpeakersTheirLinesAndRowsGo)
{
    doc->options().noOutgoing = 1;
    draw(s.week(0), 2);
    EXPECT_FALSE(drawn(text(str::kOutgoingSpeaker)));
    EXPECT_FALSE(drawn("Frantz Louis")) << "an outgoing speaker of the second week";
    EXPECT_EQ(at("Ricardo Etienne").second, kB + 4 * kRow + kRow / 2);
}

TEST_F(ProgramReport, AssemblyShowsItsNameAndStartsOutgoingLinesOnTheSpeakerLine)
{
    HistoryRecord r = doc->WeekRecord(s.week(2));
    r.outSpeaker[0] = static_cast<std::uint16_t>(s.pierre), r.outCong[0] = static_cast<std::uint16_t>(s.okap);
    r.chairman = static_cast<std::uint16_t>(s.louis);
    doc->StoreWeek(s.week(2), r);
    draw(s.week(2));
    EXPECT_EQ(at("Asanble Sikonskripsyon"), (std::pair{L + X + X / 2, kB - 24}));
    EXPECT_FALSE(drawn("Rete Fid\xE8l"));
    EXPECT_FALSE(drawn(text(str::kSpeaker)));
    EXPECT_FALSE(drawn(text(str::kCongregation)));
    EXPECT_FALSE(drawn(text(str::kChairman))) << "no chairman label without its keep flag";
    EXPECT_EQ(at("Frantz Louis"), (std::pair{L + X, kB + kRow}));
    EXPECT_EQ(at(text(str::kOutgoingSpeaker)).second, kB);
    EXPECT_EQ(at("Jean-Baptiste Pierre").second, kB);
    screen.clear();
    draw(s.week(2), 2);
    EXPECT_EQ(at("Emmanuel No\xEBl").second, kB + 3 * kRow + kRow / 2);
}

TEST_F(ProgramReport, OverseerVisitShowsTheEventAndTheDutiesItKeeps)
{
    doc->options().showReader = 1;
    draw(s.week(4));
    EXPECT_TRUE(drawn("Kenbe Lafwa nou Vivan"));
    EXPECT_EQ(at("Fr. Alexis D\xE9sir"), (std::pair{L + X, kB}));
    EXPECT_TRUE(drawn(text(str::kSpeaker)));
    EXPECT_FALSE(drawn(text(str::kCongregation)));
    EXPECT_TRUE(drawn(text(str::kChairman)));
    EXPECT_TRUE(drawn(text(str::kHospitality)));
    EXPECT_FALSE(drawn(text(str::kReader)));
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
        int outgoingPerWeek, rowHeight;
        bool printing, noOutgoing;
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
        open();
        const int first = doc->currentWeek() + 100; // past the sample's weeks
        for (int w = first; w < first + 24; ++w) {
            HistoryRecord r = doc->WeekRecord(w);
            for (int i = 0; i < c.outgoingPerWeek; ++i)
                r.outSpeaker[i] = 9;
            doc->StoreWeek(w, r);
        }
        EXPECT_EQ(paginateProgram(*doc, {first, 24, c.rowHeight, 80, 96, c.printing, c.noOutgoing}), c.pages);
    }
}

TEST_F(ProgramReport, ALongRunTakesAsManyPagesAsItNeeds)
{
    const int first = doc->currentWeek();
    for (int w = first; w < first + 52; ++w) {
        HistoryRecord r = doc->WeekRecord(w);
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
    EXPECT_EQ(at(weekDate(first + 51)).second, 12 * 11 * 96 + kB - 24 + 3 * (10 * kRow + kRow / 2));
}

TEST_F(ProgramReport, PrintingScalesFontsAndRowsToThePrinter)
{
    RecordingSurface printer(300, 300);
    EXPECT_EQ(draw(s.week(0), 1, printer), 1);
    const Op* speaker = printer.findText("Dieunel Charles");
    ASSERT_NE(speaker, nullptr);
    // -16 x 300 / 96 = -50, a row of 56; left X 60, body top 250, D = 300.
    EXPECT_EQ(speaker->font.height, -50);
    EXPECT_EQ(speaker->x, 60 + 300);
    EXPECT_EQ(speaker->y, 250 + 4 * 56);
    EXPECT_EQ(printer.findText("Wilner Joseph")->y, 250 + 5 * 56);
}

} // namespace
