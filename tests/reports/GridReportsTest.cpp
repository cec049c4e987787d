// The talk dates list, the local talk chart and the reader schedule on the recording surface at
// 96 dpi over the sample schedule: what each row holds, where it stands, the grid and the pages.
#include "reports/LocalTalkChartReport.h"
#include "reports/ReaderScheduleReport.h"
#include "reports/RecordingSurface.h"
#include "reports/TalkDatesReport.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/ReportFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kind = RecordingSurface::Kind;

// At 96 dpi with the default margins: left margin 19, body top 80, rows of a quarter inch; a row's
// text bottom lies (32 - 4) above its row cursor, which starts 4 rows below the body top.
constexpr int L = 19, X = 96, kRow = 24, kFirstBottom = 80 + 4 * kRow - 28, kGridTop = 80 + 48;

// Checks three printed lists in two stages: the data worked out from the document (a date table, a
// chart row, pairs of weeks), and the drawing of it on a surface that records its operations.
// Tests first edit the sample through the helpers here and only then call the report functions, so
// what is read back reflects those edits. Layout tests look up recorded texts and filled strips
// and compare their pixel positions with sums of inch fractions. These use integer division, so at
// 96 dpi X / 10 is 9 and X / 6 is 16.
class GridReports : public ReportFixture
{
  protected:
    // Holds the ids of the sample's brothers and congregations; s.week(r) turns a row of the
    // sample into the week index the document uses.
    SampleSchedule s;

    // The document has to be open before the sample can be written into it, hence the nested call.
    void SetUp() override { s = buildSampleSchedule(openWithFonts()); }
    // Reads the whole record, lets the caller change it and stores it back, so fields that fill
    // leaves alone keep their sample values.
    void setWeek(int weekIndex, auto fill)
    {
        HistoryRecord r = doc->WeekRecord(weekIndex);
        fill(r);
        doc->StoreWeek(weekIndex, r);
    }
    // Sets the talk and nothing else. A week without a speaker stays without one, which lets a
    // test add a delivery without moving the reference week of the date table.
    void give(int weekIndex, int talk)
    {
        setWeek(weekIndex, [&](HistoryRecord& r) { r.talk = static_cast<std::uint16_t>(talk); });
    }
    // FormatWeek counts weeks from 1 while the tests hold indexes from 0, hence the + 1. The text
    // must be built with the same options as the report uses, or the lookup on the surface finds
    // nothing.
    std::string date(int weekIndex, unsigned options = kShortMonth)
    {
        return doc->calendar().FormatWeek(weekIndex + 1, options, 0);
    }
    // The week index of the Monday-to-Sunday week holding that day.
    static int weekOf(int year, int month, int day) { return *weekIndexOfDay({year, month, day}); }
    // Talks are numbered from 1 but edited by position from 0: talk 12 is entry 11.
    void setTitle(int talk, const std::string& title)
    {
        editTalk(*doc, talk - 1, [&](TalkRecord& t) { setText(t.title, title); });
    }
    int fills() const { return static_cast<int>(screen.ofKind(Kind::Fill).size()); }
};

// ---- the talk dates list

TEST_F(GridReports, TheDateTableHoldsEachYearsLatestDeliveryInOnePass)
{
    // The reference week is the latest with a talk and a speaker: week 6 of the sample, in 2025.
    give(weekOf(2024, 11, 3), 12);
    give(weekOf(2024, 3, 10), 12); // earlier in the same year: the "+" of the later one
    give(weekOf(2023, 5, 14), 12);
    give(weekOf(2020, 2, 2), 35);  // the first year shown
    give(weekOf(2019, 12, 1), 35); // a year too early
    give(s.week(6) + 100, 47);     // after the reference week
    const TalkDateTable t = talkDateTable(*doc);
    EXPECT_EQ(t.lastYear, 2025);
    // Rows are talks from 1 and columns are years from 2020, so talk 12 in 2024 is cells[11][4].
    // With 2025 as the last year, valid columns are 0 to 5.
    const auto cell = [&](int talk, int year) { return t.cells[talk - 1][year - 2020]; };
    struct Case
    {
        int talk, year;
        std::uint32_t expected;
    };
    // A cell holds the week index plus 1, which leaves 0 free to mean that the talk was not given
    // that year. The kAgain bit is set on top of that number.
    const auto week = [](int index) { return static_cast<std::uint32_t>(index + 1); };
    for (const Case& c : {
             Case{12, 2025, week(s.week(0))},
             Case{12, 2024, week(weekOf(2024, 11, 3)) | TalkDateTable::kAgain},
             Case{12, 2023, week(weekOf(2023, 5, 14))},
             Case{35, 2020, week(weekOf(2020, 2, 2))},
             Case{35, 2021, 0},
             Case{47, 2025, week(s.week(1))}, // not the week after the reference
             Case{3, 2025, week(s.week(6))},
         })
        EXPECT_EQ(cell(c.talk, c.year), c.expected) << "talk " << c.talk << " in " << c.year;
}

TEST_F(GridReports, TheListEndsBeforeTheFirstTalkFrom150WithoutATitle)
{
    // Every talk gets a title first, so the only gaps are the ones made below.
    for (int talk = 1; talk <= 200; ++talk)
        setTitle(talk, "Tit " + std::to_string(talk));
    EXPECT_EQ(talkDateTable(*doc).talks, 200);
    // A title of blanks counts as missing, so the list ends one talk earlier, at 179.
    setTitle(180, "   ");
    setTitle(120, ""); // below 150 a talk without a title is still listed
    EXPECT_EQ(talkDateTable(*doc).talks, 179);
    // Talk 180 is still blank; the lower gap at 151 now decides the end.
    setTitle(151, "");
    EXPECT_EQ(talkDateTable(*doc).talks, 150);
}

TEST_F(GridReports, LongTitlesSplitAtTheLastSpaceOfTheirFirst55Characters)
{
    // 60 characters, with spaces at 47, 52 and 55. The first 55 characters are positions 0 to 54,
    // so the space at 55 comes too late and the cut falls at 52.
    const std::string words = "Kijan nou ka jwenn vre lape ak sekirite nan yon monn ki plen";
    struct Case
    {
        std::string title, first, second;
    };
    // A title of exactly 55 stays whole, and one without a space is cut hard at 55. In each case
    // the two parts joined give the title back, because the space at the cut is kept.
    for (const Case& c : {
             Case{"Ki moun ki ka sove nou?", "Ki moun ki ka sove nou?", ""},
             Case{std::string(55, 'a'), std::string(55, 'a'), ""},
             Case{words, words.substr(0, 52), words.substr(52)}, // the space at 52 begins the rest
             Case{std::string(60, 'b'), std::string(55, 'b'), std::string(5, 'b')},
         }) {
        const auto [first, second] = splitTalkTitle(c.title);
        EXPECT_EQ(first, c.first) << c.title;
        EXPECT_EQ(second, c.second) << c.title;
    }
}

TEST_F(GridReports, DatesFromTheCurrentWeekOnAreRedItalicAndASecondDeliveryHasAPlus)
{
    // Two deliveries of talk 12 in one year: the November one is printed and the March one shows
    // only as its plus sign.
    give(weekOf(2024, 11, 3), 12);
    give(weekOf(2024, 3, 10), 12);
    for (int talk = 1; talk <= 200; ++talk)
        setTitle(talk, "Tit " + std::to_string(talk));
    // Ends the list at talk 150: four full pages of 36 make 144, and the last 6 talks need a
    // fifth.
    setTitle(151, "");
    RecordingSurface& t = screen;
    ASSERT_EQ(DrawTalkDates(t, context(), talkDateTable(*doc)), 5) << "150 talks, 36 a page";
    // grid is the left edge of the 2020 column, 19 + 384 + 9 = 412, and each year is 9 + 48 = 57
    // pixels wide. 2025 is therefore five columns further right and 2024 four.
    const int grid = L + 4 * X + X / 10, column = X / 10 + X / 2;
    // Talk 12 is the twelfth row, 11 rows below the first: 148 + 264 = 412.
    const int row12 = kFirstBottom + 11 * kRow;
    const auto* current = t.findText(date(s.week(0)));
    ASSERT_NE(current, nullptr);
    // The red date is inset by X / 12, 8 pixels, where the black one below has X / 20, 4 pixels.
    EXPECT_EQ(std::pair(current->x, current->y), std::pair(grid + 5 * column + X / 12, row12));
    EXPECT_EQ(current->color, rgbOf(255, 0, 0));
    EXPECT_TRUE(current->font.italic);
    const auto* again = t.findText(date(weekOf(2024, 11, 3)) + "+");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(std::pair(again->x, again->y), std::pair(grid + 4 * column + X / 20, row12));
    EXPECT_EQ(again->color, kBlack);
    EXPECT_FALSE(again->font.italic);
    EXPECT_EQ(std::pair(again->font.face, again->font.height),
              std::pair(current->font.face, current->font.height))
        << "the fixed font, italic only from the current week on";
    const auto* title = t.findText("Tit 12");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::pair(title->x, title->y), std::pair(L + X / 3, row12));
    const auto* year = t.findText("2020");
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(std::pair(year->x, year->y), std::pair(grid + X / 10, kGridTop));
    EXPECT_NE(t.findText("150"), nullptr);
    EXPECT_EQ(t.findText("151"), nullptr);
}

TEST_F(GridReports, ATwoLineTitleTakesAQuarterRowAboveAndBelowItsBaseline)
{
    // 71 characters with their only space at position 40, so the second line begins with that
    // space and has to be looked up with it.
    setTitle(1, std::string(40, 'a') + " " + std::string(30, 'b'));
    DrawTalkDates(screen, context(), talkDateTable(*doc));
    const auto* first = screen.findText(std::string(40, 'a'));
    const auto* rest = screen.findText(" " + std::string(30, 'b'));
    ASSERT_TRUE(first && rest);
    // A quarter row is 6 pixels: the lines stand at 142 and 154 around the usual 148, the second
    // one indented by 5.
    EXPECT_EQ(std::pair(first->x, first->y), std::pair(L + X / 3, kFirstBottom - kRow / 4));
    EXPECT_EQ(std::pair(rest->x, rest->y), std::pair(L + X / 3 + X / 18, kFirstBottom + kRow / 4));
}

// ---- the grid both lists share

TEST_F(GridReports, TheGridRulesEveryRowAndColumnOnEachPage)
{
    // 37 weeks: a page of 36 rows and one of a single row. A grid of n rows and 6 columns draws its
    // frame's top, bottom and left, n - 1 row lines and 6 column lines.
    ASSERT_EQ(DrawLocalTalkChart(screen, context(), s.week(0), 37), 2);
    // The grid's rules are recorded as narrow filled rectangles, not as line operations, so they
    // are counted among the fills.
    const auto strips = screen.ofKind(Kind::Fill);
    // 44 strips for the full page and 9 for the page with one row, which has no inner row line: 53
    // in all.
    const int expected = (3 + 35 + 6) + (3 + 0 + 6);
    EXPECT_EQ(static_cast<int>(strips.size()), expected);
    // Column lines at 99, 147 and 339.
    const int lines[] = {L + X - X / 6, L + X - X / 6 + X / 2, L + X - X / 6 + X / 2 + 2 * X};
    for (int x : lines)
        EXPECT_TRUE(std::ranges::any_of(strips,
                                        [&](const auto* op) {
                                            // A strip starts one pixel left of its nominal line
                                            // and runs the full height of 36 rows, from 128 to
                                            // 993.
                                            return op->rect.left == x - 1 && op->rect.top == kGridTop &&
                                                   op->rect.bottom == kGridTop + 36 * kRow + 1;
                                        }))
            << "a column line at " << x;
    // Pages lie one below the other on the surface, 11 inches or 1056 pixels apart, so the second
    // grid starts at 1184.
    const int secondTop = 11 * X + kGridTop;
    EXPECT_TRUE(std::ranges::any_of(strips, [&](const auto* op) {
        return op->rect.top == secondTop - 1 && op->rect.bottom == secondTop + 1;
    })) << "the second page's grid on its own band";
    for (const auto* op : strips)
        EXPECT_EQ(op->color, kBlack);
}

// ---- the local talk chart

TEST_F(GridReports, ChartRowsHoldTheWeeksTalkSpeakerAndNote)
{
    // Two weeks before the first sample week, so that the row counts as past and its note comes
    // from the speaker's remark.
    const int past = s.week(0) - 2;
    setWeek(past, [&](HistoryRecord& r) {
        r.incoming = static_cast<std::uint16_t>(s.charles), r.talk = 60,
        r.cong = static_cast<std::uint16_t>(s.jakmel);
    });
    // Reads the brother's record before changing it, so his name and the rest survive, then stores
    // it together with an extension record carrying the remark.
    const auto remark = [&](const std::string& text) {
        BrotherRecord b = zeroRecord<BrotherRecord>();
        ASSERT_TRUE(doc->ReadBrother(*doc->FindBrother(s.charles), b));
        setText(b.phone, "3402-8811");
        ASSERT_TRUE(doc->UpdateBrother(s.charles, b, extRecord(s.charles, "", "", text)));
    };
    struct Case
    {
        std::string remark;
        int week;
        std::string talk, speaker, cong, note;
    };
    const std::string charles = doc->BrotherNameById(s.charles, false);
    const std::string jakmel = doc->CongNameById(s.jakmel, false);
    // A past week shows the first 20 characters of the remark, or nothing when its first character
    // after leading blanks is an exclamation mark. Week 0 has a remark too, but there the
    // confirmation status takes the note's place.
    for (const Case& c : {
             Case{"Bon orate, li vini bone chak fwa", past, "60", charles, jakmel, "Bon orate, li vini b"},
             Case{"!pa rele l apre 9 e", past, "60", charles, jakmel, ""},
             Case{"  !prive", past, "60", charles, jakmel, ""},
             Case{"Bon orate", s.week(0), "12", charles, jakmel, LoadString(str::kConfirmed)},
             Case{"", s.week(1), "47", doc->BrotherNameById(s.etienne, false),
                  doc->CongNameById(s.okap, false), LoadString(str::kRequested)},
             Case{"", s.week(2), "", "    " + LoadString(str::kAssembly), "", ""},
             Case{"", s.week(5), "", "", "", ""},
         }) {
        // The remark must be stored before chartRow runs, since the row is read from the document.
        remark(c.remark);
        const ChartRow row = chartRow(*doc, c.week);
        EXPECT_EQ(row.week, date(c.week, kShortMonth | kWithYear));
        EXPECT_EQ(row.talk, c.talk) << c.week;
        EXPECT_EQ(row.speaker, c.speaker) << c.week;
        EXPECT_EQ(row.congregation, c.cong) << c.week;
        EXPECT_EQ(row.note, c.note) << c.remark;
        if (c.week == past) {
            EXPECT_EQ(row.phone, "3402-8811");
        }
    }
    // A speaker and a congregation that are no longer there print as nothing.
    setWeek(past, [](HistoryRecord& r) { r.incoming = 999, r.cong = 998; });
    const ChartRow gone = chartRow(*doc, past);
    // The joined text is empty only if all four fields are, so one check covers them.
    EXPECT_EQ(gone.speaker + gone.congregation + gone.phone + gone.note, "");
    EXPECT_EQ(gone.talk, "60");
}

TEST_F(GridReports, TheChartTakes36WeeksAPageUpTo144)
{
    // Pages are the weeks divided by 36, rounded up: 37 weeks need 2. Beyond 144 the count stays
    // at 4, so 200 weeks give no fifth page.
    for (auto [weeks, pages] : {std::pair{1, 1}, {36, 1}, {37, 2}, {144, 4}, {200, 4}}) {
        RecordingSurface t(96, 96);
        EXPECT_EQ(DrawLocalTalkChart(t, context(), s.week(0), weeks), pages) << weeks;
    }
    DrawLocalTalkChart(screen, context(), s.week(0), 3);
    // Left edges of the talk and speaker columns, 99 and 147. Headings are inset from them by 4
    // and 9 pixels, cell texts by 19.
    const int lines[] = {L + X - X / 6, L + X - X / 6 + X / 2};
    const struct
    {
        std::string text;
        int x, y;
    } expected[] = {
        {LoadString(str::kWeek), L + X / 10, kGridTop},
        {LoadString(str::kTalkColumn), lines[0] + X / 20, kGridTop},
        {LoadString(str::kSpeaker), lines[1] + X / 10, kGridTop},
        {"47", lines[0] + L, kFirstBottom + kRow},
        {doc->BrotherNameById(s.etienne, false), lines[1] + L, kFirstBottom + kRow},
    };
    for (const auto& e : expected) {
        const auto* op = screen.findText(e.text);
        ASSERT_NE(op, nullptr) << e.text;
        EXPECT_EQ(std::pair(op->x, op->y), std::pair(e.x, e.y)) << e.text;
    }
    // The date keeps inside its column: the recording's wide letters cut it there.
    const auto texts = screen.ofKind(Kind::Text);
    const std::string week = date(s.week(1), kShortMonth | kWithYear);
    // Only the first three characters are compared because the rest may be cut off; the exact
    // position is what ties the text to the second row's date.
    EXPECT_TRUE(std::ranges::any_of(texts, [&](const auto* op) {
        return op->x == L + X / 20 && op->y == kFirstBottom + kRow && week.starts_with(op->text.substr(0, 3));
    }));
}

// ---- the reader schedule

TEST_F(GridReports, AWeeksReaderTextIsHisNameOrTheEventThatTakesTheMeeting)
{
    using namespace week_flags;
    // The same event with and without kKeepReader: alone it replaces the reader with its own text,
    // with the flag the reader would stand. Week 8 has no reader, so nothing is left to show.
    setWeek(s.week(7), [](HistoryRecord& r) { r.flags = kOtherEvent; });
    setWeek(s.week(8), [](HistoryRecord& r) { r.flags = kOtherEvent | kKeepReader; });
    struct Case
    {
        int week;
        std::optional<std::string> text;
    };
    for (const Case& c : {
             Case{s.week(0), doc->BrotherNameById(s.louis, false)},
             Case{s.week(2), LoadString(str::kAssembly)},
             Case{s.week(4), LoadString(str::kOverseerVisit)},
             Case{s.week(7), LoadString(str::kSpecialEvent)},
             Case{s.week(8), std::nullopt},
             Case{s.week(5), std::nullopt},
         })
        EXPECT_EQ(readerText(*doc, c.week), c.text) << c.week - s.week(0);
}

TEST_F(GridReports, SevenWeeksOfReadersMakeFourRowsFromTheCurrentWeek)
{
    // Readers in weeks 0, 1 and 3 of the sample; four more make 7.
    for (int r : {5, 6, 7, 9})
        setWeek(s.week(r), [&](HistoryRecord& w) { w.reader = static_cast<std::uint16_t>(s.joseph); });
    // The count is of weeks with a reader: 0, 1, 3, 5, 6, 7 and 9.
    ASSERT_EQ(readerWeekCount(*doc), 7);
    // The rows run through consecutive weeks, including week 2 and week 4, which show an event.
    // Seven gives 7 / 2 + 1 = 4 rows, filled down the left side first, so each right week is 4
    // after its left one. Week 9 is counted but falls outside these rows.
    std::vector<ReaderRow> rows = readerRows(*doc, 7);
    const std::vector<ReaderRow> expected{
        {s.week(0), s.week(4)}, {s.week(1), s.week(5)}, {s.week(2), s.week(6)}, {s.week(3), s.week(7)}};
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(std::pair(rows[i].left, rows[i].right), std::pair(expected[i].left, expected[i].right))
            << i;
    // The last row's right week has nothing to show: it stays empty.
    setWeek(s.week(7), [](HistoryRecord& w) { w.reader = 0; });
    EXPECT_EQ(readerRows(*doc, 7).back().right, -1);
    // 5 / 2 + 1 = 3 rows: weeks 0 to 2 on the left and 3 to 5 on the right. Week 5 has a reader,
    // so the last row is complete.
    EXPECT_EQ(readerRows(*doc, 5).back().right, s.week(5)) << "5 weeks: three rows, the last one whole";

    ASSERT_EQ(DrawReaderSchedule(screen, context(), 7), 1);
    // Rows here are two grid rows high: the first stands at 104, the second at 152, holding weeks
    // 1 and 5. This y is the top of the text, unlike the bottom used in the other two lists.
    const int y = 80 + kRow + 2 * kRow; // the second row
    const struct
    {
        std::string text;
        int x;
    } cells[] = {
        {date(s.week(1), kShortMonth | kWithYear), L + X / 10},
        {doc->BrotherNameById(s.joseph, false), L + X + X / 3},
        {date(s.week(5), kShortMonth | kWithYear), L + 4 * X},
    };
    for (const auto& c : cells) {
        const auto* op = screen.findText(c.text);
        ASSERT_NE(op, nullptr) << c.text;
        EXPECT_EQ(std::pair(op->x, op->y), std::pair(c.x, y)) << c.text;
        EXPECT_EQ(op->v, VAlign::Top);
    }
    // An empty right side prints no date either, not just no name.
    EXPECT_EQ(screen.findText(date(s.week(7), kShortMonth | kWithYear)), nullptr);
}

TEST_F(GridReports, TheReaderCountStopsAt36)
{
    for (int r = 0; r < 52; ++r)
        setWeek(s.week(r), [&](HistoryRecord& w) { w.reader = static_cast<std::uint16_t>(s.joseph); });
    // Together with the loop this makes 53 weeks with a reader, well past the limit of 36.
    setWeek(s.week(52), [&](HistoryRecord& w) { w.reader = static_cast<std::uint16_t>(s.joseph); });
    EXPECT_EQ(readerWeekCount(*doc), 36);
    // 36 / 2 + 1 = 19 rows, by the same rule as the shorter schedules.
    EXPECT_EQ(readerRows(*doc, 36).size(), 19u);
}

} // namespace
