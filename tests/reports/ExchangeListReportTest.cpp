// The exchange list over the sample schedule: which weeks and lines it shows for one congregation
// (the Sunday line without its date, two of ours going there in one week), the heading with a
// change of meeting time, where each text stands at 96 dpi, and the stop at 10 inches.
#include "reports/ExchangeListReport.h"
#include "reports/RecordingSurface.h"
#include "store/Settings.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Kind = RecordingSurface::Kind;

class ExchangeListReport : public DocFixture
{
  protected:
    SampleSchedule s;
    ReportFonts fonts;

    void SetUp() override
    {
        s = buildSampleSchedule(open());
        LoadFonts(settings.profile(), true, "HT", fonts);
    }
    void setWeek(int r, const std::function<void(HistoryRecord&)>& fill)
    {
        HistoryRecord w = doc->WeekRecord(s.week(r));
        fill(w);
        doc->StoreWeek(s.week(r), w);
    }
    std::string date(int r, int dayCode = 0)
    {
        return doc->calendar().FormatWeek(s.week(r) + 1, kShortMonth | kWithYear, dayCode);
    }
    void setTimes(int cong, const std::string& odd, const std::string& even)
    {
        CongRecord r;
        ASSERT_NE(doc->ReadCong(doc->FindCong(cong).value_or(-1), r), 0);
        setText(r.timeOdd, odd);
        setText(r.timeEven, even);
        ASSERT_TRUE(doc->UpdateCong(cong, r));
    }
    int draw(RecordingSurface& target, int cong)
    {
        const ReportContext context{*doc, fonts, {2025, 1, 6}, 96, 96, 300, 300};
        return DrawExchangeList(target, context, cong);
    }
};

using Lines = std::vector<exchange_list::Line>;

TEST_F(ExchangeListReport, TheWeeksAndLinesOfOneCongregation)
{
    // Pierre also goes to Okap in the week Okap's speaker comes: Okap meets on Sunday, so his line
    // has no date of its own. Jakmèl meets on Saturday: its lines carry that day.
    setWeek(1, [this](HistoryRecord& w) {
        w.outSpeaker[2] = s.pierre, w.outCong[2] = s.okap, w.outTalk[2] = 35;
    });
    const std::string us = "nan P\xF2toprens Sant";
    struct Case
    {
        const char* name;
        int cong;
        std::vector<std::pair<int, Lines>> weeks; // sheet row, its lines
    };
    const Case cases[] = {
        {"Jakmel",
         s.jakmel,
         {{0, {{date(0), "Dieunel Charles", "Diskou 12", us}}},
          {1, {{date(1, 6), "Frantz Louis", "Diskou 101", "nan Jakm\xE8l"}}},
          {6, {{date(6), "Dieunel Charles", "Diskou 3", us}}}}},
        {"Okap",
         s.okap,
         {{0, {{date(0, 7), "Jean-Baptiste Pierre", "Diskou 35", "nan Okap N\xF2"}}},
          {1,
           {{date(1), "Ricardo Etienne", "Diskou 47", us},
            {"", "Jean-Baptiste Pierre", "Diskou 35", "nan Okap N\xF2"}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(exchange_list::hasExchange(*doc, c.cong));
        const exchange_list::Sheet sheet = exchange_list::exchangeSheet(*doc, c.cong);
        ASSERT_EQ(sheet.weeks.size(), c.weeks.size());
        for (std::size_t i = 0; i < c.weeks.size(); ++i) {
            EXPECT_EQ(sheet.weeks[i].index, s.week(c.weeks[i].first));
            const Lines& want = c.weeks[i].second;
            ASSERT_EQ(sheet.weeks[i].lines.size(), want.size()) << "row " << c.weeks[i].first;
            for (std::size_t k = 0; k < want.size(); ++k) {
                const exchange_list::Line& got = sheet.weeks[i].lines[k];
                EXPECT_EQ(got.date, want[k].date);
                EXPECT_EQ(got.speaker, want[k].speaker);
                EXPECT_EQ(got.talk, want[k].talk);
                EXPECT_EQ(got.where, want[k].where);
            }
        }
    }
    EXPECT_EQ(exchange_list::exchangeSheet(*doc, s.jakmel).title, "Jakm\xE8l - P\xF2toprens Sant Asiyasyon");
}

TEST_F(ExchangeListReport, OnlyAnotherCongregationWithAnExchangeHasAList)
{
    const int quiet = addSampleCong(*doc, "Jeremi");
    EXPECT_FALSE(exchange_list::hasExchange(*doc, quiet));
    EXPECT_FALSE(exchange_list::hasExchange(*doc, s.local));
    EXPECT_FALSE(exchange_list::hasExchange(*doc, 999));
    EXPECT_TRUE(exchange_list::hasExchange(*doc, s.leogane));
    // Without a local congregation there is nothing to draw: an empty page, not a crash.
    editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = 0; });
    EXPECT_FALSE(exchange_list::hasExchange(*doc, s.leogane));
    RecordingSurface screen(96, 96);
    EXPECT_EQ(draw(screen, s.leogane), 1);
    EXPECT_TRUE(screen.ops().empty());
    editOptions(*doc, [&](GeneralSettings& o) { o.localCongregation = s.local; });
    EXPECT_EQ(draw(screen, 999), 1);
    EXPECT_TRUE(screen.ops().empty());
}

TEST_F(ExchangeListReport, TheHeadingNamesAChangeOfMeetingTime)
{
    // Charles comes again in 2026, when our even-year time holds; Louis goes in 2025 only.
    setTimes(s.local, "9:00", "10:00");
    setTimes(s.jakmel, "14:00", "15:30");
    HistoryRecord w = doc->WeekRecord(s.week(60));
    w.incoming = s.charles, w.talk = 5, w.cong = s.jakmel;
    doc->StoreWeek(s.week(60), w);
    ASSERT_EQ(doc->calendar().MeetingYearOfWeek(s.week(60)), 2026);
    const exchange_list::Sheet sheet = exchange_list::exchangeSheet(*doc, s.jakmel);
    EXPECT_EQ(sheet.localHeading, "P\xF2toprens Sant - 9:00 (10:00 2026)");
    EXPECT_EQ(sheet.otherHeading, "Jakm\xE8l - 14:00");
}

TEST_F(ExchangeListReport, EachTextStandsInItsColumn)
{
    // 96 dpi, margins 0.2 and 0.5 inch: left 19, body top 80, rows of 24.
    constexpr int L = 19, X = 96, T = 80, R = 24;
    editOptions(*doc, [&](GeneralSettings& o) { o.barStyle = bar_style::kGray; });
    setWeek(1, [this](HistoryRecord& w) {
        w.outSpeaker[2] = s.pierre, w.outCong[2] = s.jakmel, w.outTalk[2] = 35;
    });
    RecordingSurface screen(96, 96);
    ASSERT_EQ(draw(screen, s.jakmel), 1);
    const auto at = [&](const std::string& text, int nth = 0) {
        for (const auto& op : screen.ops())
            if (op.kind == Kind::Text && op.text == text && nth-- == 0)
                return std::pair{op.x, op.y};
        return std::pair{-1, -1};
    };
    using P = std::pair<int, int>;
    EXPECT_EQ(at("Jakm\xE8l - "), (P{L + X / 10, T + X / 9}));
    EXPECT_EQ(at("P\xF2toprens Sant - "), (P{L + 4 * X - X / 6, T + X / 9}));
    // Week 0 on row Y 2R; week 1 (Louis and Pierre both go) 2R further, their lines one under the
    // other; then week 6. A week with a third line (a speaker coming besides) takes a third row.
    EXPECT_EQ(at(date(0)), (P{L + X / 10, T + 2 * R}));
    EXPECT_EQ(at("Dieunel Charles"), (P{L + X + X / 3, T + 2 * R}));
    EXPECT_EQ(at("Diskou 12"), (P{L + 4 * X - X / 3, T + 2 * R}));
    EXPECT_EQ(at("nan P\xF2toprens Sant"), (P{L + 8 * X - X / 3, T + 2 * R}));
    EXPECT_EQ(at("Frantz Louis"), (P{L + X + X / 3, T + 4 * R}));
    EXPECT_EQ(at("Jean-Baptiste Pierre"), (P{L + X + X / 3, T + 5 * R}));
    EXPECT_EQ(at("Dieunel Charles", 1), (P{L + X + X / 3, T + 6 * R}));
    setWeek(1, [this](HistoryRecord& w) { w.incoming = s.charles, w.talk = 7, w.cong = s.jakmel; });
    screen.clear();
    draw(screen, s.jakmel);
    EXPECT_EQ(at("Dieunel Charles", 1), (P{L + X + X / 3, T + 4 * R}));
    EXPECT_EQ(at("Jean-Baptiste Pierre"), (P{L + X + X / 3, T + 6 * R}));
    EXPECT_EQ(at("Dieunel Charles", 2), (P{L + X + X / 3, T + 7 * R}));
    const auto* where = screen.findText("nan P\xF2toprens Sant");
    ASSERT_TRUE(where);
    EXPECT_EQ(where->h, HAlign::Right);
    EXPECT_EQ(where->v, VAlign::Top);
    bool rule = false;
    for (const auto* line : screen.ofKind(Kind::Line))
        rule = rule || (line->x == L && line->y == T + X / 3 && line->x2 == L + 8 * X - X / 3);
    EXPECT_TRUE(rule);
}

TEST_F(ExchangeListReport, RowsStopAtTenInches)
{
    // A speaker of Jakmèl every week: 19 weeks of two rows fit from row Y 2R below 10 inches.
    for (int r = 0; r < 30; ++r) {
        HistoryRecord w = doc->WeekRecord(s.week(r));
        w.incoming = s.charles, w.talk = 12, w.cong = s.jakmel;
        doc->StoreWeek(s.week(r), w);
    }
    for (const int dpi : {96, 300}) {
        SCOPED_TRACE(dpi);
        RecordingSurface target(dpi, dpi);
        ASSERT_EQ(draw(target, s.jakmel), 1);
        int speakers = 0, lowest = 0;
        for (const auto& op : target.ops())
            if (op.kind == Kind::Text && op.text == "Dieunel Charles")
                ++speakers, lowest = std::max(lowest, op.y);
        EXPECT_EQ(speakers, 19);
        EXPECT_LT(lowest, 11 * dpi);
    }
}

} // namespace
