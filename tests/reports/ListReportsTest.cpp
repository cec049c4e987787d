// The local brother's assignments, the call list and the outgoing list on the recording surface at
// 96 dpi over the report sample: which weeks and slots make an entry, the caps (22 weeks of 55,
// 18 speakers, 18 entries a page), the contact phones of a speaker and where each text stands.
#include "reports/CallListReport.h"
#include "reports/LocalAssignmentsReport.h"
#include "reports/OutgoingListReport.h"
#include "reports/RecordingSurface.h"
#include "rules/ScheduleQueries.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/ReportFixture.h"
#include "support/ReportSample.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <vector>

namespace {

using Op = RecordingSurface::Op;

// At 96 dpi with the default margins: left X 19, body top 80.
constexpr int L = 19, X = 96, T = 80;

class ListReports : public ReportFixture
{
  protected:
    SampleSchedule s;

    void SetUp() override { s = buildReportSample(openWithFonts()); }
    std::string date(int weekIndex, int dayCode = 0)
    {
        return doc->calendar().FormatWeek(weekIndex + 1, kShortMonth | kWithYear, dayCode);
    }
    void edit(int weekIndex, const std::function<void(HistoryRecord&)>& fill)
    {
        HistoryRecord r = doc->WeekRecord(weekIndex);
        fill(r);
        doc->StoreWeek(weekIndex, r);
    }
    static std::string text(int id) { return LoadString(id); }
};

TEST_F(ListReports, AssignmentsListEachWeekWithADutyAndEachTalkElsewhere)
{
    // Joseph: chairman in week 0, reader in week 1 with a talk in Leyògann (on Sunday, as at home), chairman
    // in week 4, reader in the odd weeks 5 to 13, in Jakmèl in week 6. Louis goes to Jakmèl in week 1: its
    // Saturday date and its time with the day.
    const auto joseph = local_assignments::weeks(*doc, s.joseph);
    ASSERT_EQ(joseph.size(), 9u);
    EXPECT_EQ(joseph[0].weekIndex, s.week(0));
    EXPECT_TRUE(joseph[0].chairman);
    EXPECT_FALSE(joseph[0].reader);
    EXPECT_EQ(joseph[0].date, date(s.week(0)));
    EXPECT_TRUE(joseph[1].reader);
    EXPECT_EQ(joseph[1].outgoing,
              (std::vector<local_assignments::OutgoingLine>{
                  {date(s.week(1), 7), "( 4:00 PM )", text(str::kTalk) + " 8", "nan Ley\xF2gann"}}));
    EXPECT_EQ(joseph[2].weekIndex, s.week(4));
    EXPECT_TRUE(joseph[3].reader);
    EXPECT_EQ(joseph[4].weekIndex, s.week(6));
    EXPECT_EQ(joseph[4].outgoing.size(), 1u);

    const auto louis = local_assignments::weeks(*doc, s.louis);
    ASSERT_FALSE(louis.empty());
    ASSERT_EQ(louis[0].weekIndex, s.week(0)); // the reader of week 0
    ASSERT_EQ(louis[1].outgoing.size(), 1u);
    EXPECT_EQ(louis[1].outgoing[0].date, date(s.week(1), 6));
    EXPECT_EQ(louis[1].outgoing[0].time, "( 2:00 PM - Samdi )");
    EXPECT_EQ(louis[1].outgoing[0].where, "nan Jakm\xE8l");

    // Pierre goes to Okap in week 0 and has no duty at home then: no line of his own that week.
    const auto pierre = local_assignments::weeks(*doc, s.pierre);
    ASSERT_FALSE(pierre.empty());
    EXPECT_EQ(pierre[0].date, "");
    EXPECT_EQ(pierre[0].outgoing.size(), 1u);
}

TEST_F(ListReports, AssignmentsLookAt55WeeksAndShow22)
{
    const int first = doc->currentWeek() - 1;
    struct Case
    {
        std::vector<int> rows; // weeks after the current one he is chairman in
        std::size_t shown;
        int last; // row of the last week shown
    };
    const Case cases[] = {
        {{54}, 1, 54}, // the 55th week is looked at
        {{55}, 0, -1}, // the 56th is not
        {[] {          // 30 weeks: the first 22
             std::vector<int> v;
             for (int i = 0; i < 30; ++i)
                 v.push_back(10 + i);
             return v;
         }(),
         22, 31},
    };
    const int brother = addSampleBrother(*doc, "Jonas", "Etienne", s.local, kRoleChairman);
    for (const Case& c : cases) {
        for (int w = first; w < first + 60; ++w)
            edit(w, [&](HistoryRecord& r) { r.chairman = r.chairman == brother ? 0 : r.chairman; });
        for (int row : c.rows)
            edit(first + row, [&](HistoryRecord& r) { r.chairman = static_cast<std::uint16_t>(brother); });
        const auto weeks = local_assignments::weeks(*doc, brother);
        ASSERT_EQ(weeks.size(), c.shown) << c.rows.front();
        if (c.shown) {
            EXPECT_EQ(weeks.back().weekIndex, first + c.last);
        }
    }
}

TEST_F(ListReports, AssignmentsDrawTheirLinesInTheirColumns)
{
    ASSERT_EQ(DrawLocalAssignments(screen, context(), s.joseph), 1);
    EXPECT_NE(screen.findText("Wilner Joseph -  Asiyasyon"), nullptr);
    // Rows of 19 pixels from one row below the body top; a week of two lines takes 2.5 rows.
    const int r = 96 / 5, y0 = T + r, y1 = y0 + r + r / 2, y2 = y1 + 2 * r + r / 2;
    EXPECT_EQ(at(date(s.week(0))), std::pair(L + X / 10, y0));
    EXPECT_EQ(at(text(1038)), std::pair(L + X + X / 4, y0));
    EXPECT_EQ(at(text(1039)), std::pair(L + 3 * X - X / 2, y1));
    // Leyògann meets on Sunday as the local congregation does: the same date again, on the next line.
    std::vector<std::pair<int, int>> dates;
    for (const Op& op : screen.ops())
        if (op.text == date(s.week(1), 7))
            dates.emplace_back(op.x, op.y);
    EXPECT_EQ(dates, (std::vector<std::pair<int, int>>{{L + X / 10, y1}, {L + X / 10, y1 + r}}));
    EXPECT_EQ(at("( 4:00 PM )"), std::pair(L + X + X / 4, y1 + r));
    EXPECT_EQ(at(text(str::kTalk) + " 8"), std::pair(L + 4 * X, y1 + r));
    const Op* where = screen.findText("nan Ley\xF2gann");
    ASSERT_NE(where, nullptr);
    EXPECT_EQ(std::tuple(where->x, where->y, where->h), std::tuple(L + 8 * X - X / 2, y1 + r, HAlign::Right));
    EXPECT_EQ(at(date(s.week(4))), std::pair(L + X / 10, y2));
}

TEST_F(ListReports, AssignmentsOfManyLinesGoOnAnotherPage)
{
    // Chairman and three talks elsewhere in each of 22 weeks: 4 lines and a half a week.
    const int first = doc->currentWeek() - 1;
    for (int w = first; w < first + 22; ++w)
        edit(w, [&](HistoryRecord& r) {
            r.chairman = static_cast<std::uint16_t>(s.pierre);
            for (int k = 0; k < 3; ++k) {
                r.outSpeaker[k] = static_cast<std::uint16_t>(s.pierre);
                r.outCong[k] = static_cast<std::uint16_t>(s.okap);
                r.outTalk[k] = 35;
            }
        });
    const int pages = DrawLocalAssignments(screen, context(), s.pierre);
    EXPECT_EQ(pages, 3);
    const int band = 11 * 96;
    for (const Op& op : screen.ops())
        if (op.kind == RecordingSurface::Kind::Text) {
            EXPECT_LT(op.y % band + 96 / 5, band) << op.text << " at " << op.y;
        }
    // Each page has its title.
    int titles = 0;
    for (const std::string& t : screen.texts())
        titles += t == "Jean-Baptiste Pierre -  Asiyasyon";
    EXPECT_EQ(titles, pages);
}

TEST_F(ListReports, AssignmentsNeedALocalCongregation)
{
    editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = 0; });
    EXPECT_TRUE(local_assignments::weeks(*doc, s.joseph).empty());
    EXPECT_EQ(DrawLocalAssignments(screen, context(), s.joseph), 1);
    EXPECT_TRUE(screen.ops().empty());
    // A brother who is not there: his title without a name, no weeks.
    editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = s.local; });
    EXPECT_EQ(DrawLocalAssignments(screen, context(), 9999), 1);
    EXPECT_EQ(screen.texts(), std::vector<std::string>{" -  Asiyasyon"});
}

TEST_F(ListReports, TheCallListStopsAfter18Speakers)
{
    const int first = doc->currentWeek() - 1;
    for (int w = first; w < first + 25; ++w)
        edit(w, [&](HistoryRecord& r) {
            r.incoming = static_cast<std::uint16_t>(s.etienne), r.talk = 47,
            r.cong = static_cast<std::uint16_t>(s.okap);
        });
    const auto entries = call_list::entries(*doc, first, 25);
    ASSERT_EQ(entries.size(), 18u);
    EXPECT_EQ(entries.back().date, date(first + 17));
    EXPECT_EQ(DrawCallList(screen, context(), first, 25), 1);
    EXPECT_NE(screen.findText(date(first + 17)), nullptr);
    EXPECT_EQ(screen.findText(date(first + 18)), nullptr);
    // The 18th speaker's second line stays on the page.
    const int r = 96 / 4;
    EXPECT_EQ(at(date(first + 17)), std::pair(L + X / 10, T + r + 17 * 2 * r));
}

TEST_F(ListReports, TheCallListShowsTheSpeakersPhonesAndAddress)
{
    // Etienne's phones: 9 characters in his record, 5 and 8 in his contact record: the 5-character
    // one is no phone.
    const int index = doc->FindBrother(s.etienne).value();
    BrotherRecord b = zeroRecord<BrotherRecord>();
    doc->ReadBrother(index, b);
    BrotherExtRecord ext = extRecord(s.etienne, "12345", "r.etienne@example.ht");
    setText(ext.phone3, "3456-789");
    doc->UpdateBrother(s.etienne, b, ext);
    const int week = s.week(1); // Etienne's talk 47
    const auto entries = call_list::entries(*doc, week, 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].phones, (std::vector<std::string>{"3109-5566", "3456-789"}));
    EXPECT_EQ(entries[0].email, "r.etienne@example.ht");
    EXPECT_EQ(entries[0].congregation, "Okap N\xF2");

    DrawCallList(screen, context(), week, 1);
    const int r = 96 / 4, y1 = T + r, y2 = y1 + r - r / 6, last = L + 7 * X + X / 2;
    EXPECT_NE(screen.findText(text(str::kCallList)), nullptr);
    EXPECT_EQ(at(date(week)), std::pair(L + X / 10, y1));
    EXPECT_EQ(at("Ricardo Etienne"), std::pair(L + X + X / 3, y1));
    // clang-format off
    const struct { std::string text; int x, y; HAlign h; } expected[] = {
        {"3109-5566",            last - (X + X / 5), y1, HAlign::Right},
        {"3456-789",             last,               y1, HAlign::Right},
        {text(1044) + " 47",     L + X / 3,          y2, HAlign::Left},
        {"Okap N\xF2",           L + X + X / 2,      y2, HAlign::Left},
        {"r.etienne@example.ht", last,               y2, HAlign::Right},
    };
    // clang-format on
    for (const auto& e : expected) {
        const Op* op = screen.findText(e.text);
        ASSERT_NE(op, nullptr) << e.text;
        EXPECT_EQ(std::tuple(op->x, op->y, op->h), std::tuple(e.x, e.y, e.h)) << e.text;
    }
    EXPECT_EQ(screen.findText("12345"), nullptr);
}

TEST_F(ListReports, ASpeakerNoLongerThereHasHisDateAndTalkOnly)
{
    edit(s.week(1), [](HistoryRecord& r) { r.incoming = 9999; });
    const auto entries = call_list::entries(*doc, s.week(1), 1);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "");
    EXPECT_TRUE(entries[0].phones.empty());
    EXPECT_EQ(entries[0].congregation, "");
    DrawCallList(screen, context(), s.week(1), 1);
    EXPECT_EQ(screen.texts(),
              (std::vector<std::string>{text(str::kCallList), date(s.week(1)), text(1044) + " 47"}));
}

TEST_F(ListReports, OutgoingEntriesNeedATalkASpeakerAndAPlace)
{
    // Week 0: Pierre to Okap with talk 35; week 1: Joseph to Leyògann, Louis to Jakmèl; week 6: Joseph
    // to Jakmèl.
    edit(s.week(5), [&](HistoryRecord& r) {
        r.outSpeaker[0] = static_cast<std::uint16_t>(s.pierre),
        r.outCong[0] = static_cast<std::uint16_t>(s.okap);                         // no talk
        r.outSpeaker[1] = static_cast<std::uint16_t>(s.pierre), r.outTalk[1] = 12; // no place
        r.outCong[2] = static_cast<std::uint16_t>(s.okap), r.outTalk[2] = 12;      // no speaker
        r.outSpeaker[5] = static_cast<std::uint16_t>(s.joseph),
        r.outCong[5] = static_cast<std::uint16_t>(s.jakmel);
        r.outTalk[5] = 60;
    });
    const auto entries = outgoing_list::entries(*doc);
    std::vector<std::string> speakers;
    for (const auto& e : entries)
        speakers.push_back(e.speaker + " " + e.talk + " " + e.where);
    EXPECT_EQ(speakers, (std::vector<std::string>{
                            "Jean-Baptiste Pierre Diskou 35 Okap N\xF2", "Wilner Joseph Diskou 8 Ley\xF2gann",
                            "Frantz Louis Diskou 101 Jakm\xE8l", "Wilner Joseph Diskou 60 Jakm\xE8l",
                            "Wilner Joseph Diskou 22 Jakm\xE8l"}));
    EXPECT_EQ(entries[2].date, date(s.week(1), 6)); // Jakmèl meets on Saturday
    EXPECT_EQ(entries[2].meeting, "2:00 PM - Samdi");
    EXPECT_EQ(entries[1].meeting, "4:00 PM");
}

TEST_F(ListReports, TheOutgoingMeetingLineAndPages)
{
    // clang-format off
    const struct { const char* time; const char* day; const char* language; const char* line; } lines[] = {
        {"10:00", "",         "HT",     "10:00"},
        {"10:00", " - Samdi", "HT",     "10:00 - Samdi"},
        {"",      " - Samdi", "HT",     " - Samdi"},
        {"",      "",         "HT",     ""},
        {"10:00", "",         "french", "(10:00)"},
        {"10:00", " - Samdi", "french", "(10:00 - Samdi)"},
        {"",      " - Samdi", "french", " - Samdi)"},
        {"",      "",         "french", ""},
    };
    // clang-format on
    for (const auto& c : lines)
        EXPECT_EQ(outgoing_list::meetingLine(c.time, c.day, c.language), c.line)
            << c.time << c.day << c.language;
    const std::pair<int, int> pages[] = {{0, 1}, {1, 1}, {18, 1}, {19, 2}, {36, 2}, {37, 3}};
    for (const auto& [entries, count] : pages)
        EXPECT_EQ(outgoing_list::pageCount(entries), count) << entries;
}

TEST_F(ListReports, TheOutgoingListPutsThe19thEntryOnPageTwo)
{
    const int first = doc->currentWeek() - 1;
    for (int w = first; w < first + 19; ++w)
        edit(w, [&](HistoryRecord& r) {
            r = HistoryRecord{};
            r.outSpeaker[0] = static_cast<std::uint16_t>(s.pierre);
            r.outCong[0] = static_cast<std::uint16_t>(s.jakmel);
            r.outTalk[0] = 12;
        });
    ASSERT_EQ(DrawOutgoingList(screen, context()), 2);
    const int r = 96 / 4, page = 11 * 96;
    int titles = 0;
    for (const std::string& t : screen.texts())
        titles += t == text(str::kOutgoingSpeakers);
    EXPECT_EQ(titles, 2);
    EXPECT_EQ(at(date(first + 17, 6)), std::pair(L + X / 10, T + r + 17 * 2 * r));
    EXPECT_EQ(at(date(first + 18, 6)), std::pair(L + X / 10, page + T + r));
    const Op* line = nullptr;
    for (const Op& op : screen.ops())
        if (op.text == "2:00 PM - Samdi" && op.y > page)
            line = &op;
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::pair(line->x, line->y), std::pair(L + X / 2, page + T + r + r - r / 8));
    EXPECT_EQ(at("Jean-Baptiste Pierre"), std::pair(L + X + X / 3, T + r));
    EXPECT_EQ(at(text(str::kTalk) + " 12"), std::pair(L + 4 * X - X / 3, T + r));
    EXPECT_EQ(at("Jakm\xE8l"), std::pair(L + 5 * X, T + r));
}

} // namespace
