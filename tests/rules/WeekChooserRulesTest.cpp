// The week chooser's defaults in each of its modes and its caption.
#include "rules/WeekChooserRules.h"
#include "store/StringTable.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A document opened anew for each test, with helpers to fill weeks counted from currentWeek(). The
// tests compare the defaults computed from these weeks with positions relative to the same week,
// so they hold whatever week the fixture stands at.
class WeekChooser : public DocFixture
{
  protected:
    void SetUp() override { open(); }
    // Gives weeks c + i (for each i) an incoming speaker, or an event when `event`.
    void plan(const std::vector<int>& offsets, bool event = false)
    {
        for (int i : offsets) {
            // The stored record is read, changed in one field and written back, so the week's
            // other fields stay as they were.
            HistoryRecord r = doc->WeekRecord(doc->currentWeek() + i);
            if (event)
                r.flags = week_flags::kOverseerVisit;
            else
                r.incoming = 7;
            doc->StoreWeek(doc->currentWeek() + i, r);
        }
    }
    // Both ends are included: range(1, 19) holds 19 offsets. A start above the end gives an empty
    // list.
    static std::vector<int> range(int from, int to)
    {
        std::vector<int> v;
        for (int i = from; i <= to; ++i)
            v.push_back(i);
        return v;
    }
};

TEST_F(WeekChooser, DefaultCountRunsToTheFirstUnplannedWeekAfterNext)
{
    struct Case
    {
        std::vector<int> planned;
        bool event;
        int count; // DefaultWeekCount
    };
    // The count is the first unfilled offset from 1 on: with 1 to 4 filled it is 5, and with 1 to
    // 19 filled it is 20. When 1 to 20 are all filled it falls back to 1, not 21.
    const Case cases[] = {
        {{}, false, 1},
        {{1, 2, 3, 4}, false, 5},
        {{1, 2, 3, 4}, true, 5}, // an event week counts as planned
        {{0, 2, 3}, false, 1},   // the current week itself is not looked at
        {range(1, 19), false, 20},
        {range(1, 20), false, 1}, // all twenty planned
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.planned));
        // Each case needs a document without the weeks of the case before. If offsets 1 to 4 were
        // still filled, {0, 2, 3} would give 5 and not 1.
        open();
        plan(c.planned, c.event);
        EXPECT_EQ(DefaultWeekCount(*doc), c.count);
    }
}

TEST_F(WeekChooser, DefaultModeSelectsTheCountAndCaptionsIt)
{
    plan({1, 2, 3, 4});
    const WeekChooserLayout l = weekChooserLayout(*doc, WeekChooserMode::Default);
    const int c = doc->currentWeek();
    EXPECT_EQ(l.weekLines, 26);
    EXPECT_EQ(l.firstWeekIndex, c - 5);
    EXPECT_EQ(l.firstWeekIndex + l.defaultWeekLine, c - 1) << "the current week";
    EXPECT_EQ(l.countLines, 52);
    // DefaultWeekCount is 5 here and serves as the line, which counts from 0. The line shows one
    // more, so the chooser starts at 6 weeks.
    EXPECT_EQ(l.defaultCountLine + 1, 6);
    EXPECT_TRUE(l.exportButton);
    const std::string caption = weekChooserCaption(*doc, c - 1, l.defaultCountLine + 1);
    EXPECT_EQ(caption, "6 " + FormatString(str::kWeekStarting, doc->calendar().FormatWeek(c, kWithYear, 0)));
    EXPECT_EQ(weekChooserLine(*doc, l, 4), doc->calendar().FormatWeek(c, kShortMonth | kWithYear, 0));
}

// The calendar export asks for the schedule report's weeks, but its chooser must not offer the text
// export in place of the calendar.
TEST_F(WeekChooser, CalendarModeHasTheScheduleListsWithoutTheTextExport)
{
    plan({1, 2, 3, 4});
    // Gathers the seven numbers of a layout for one comparison. The export button is left out
    // because it is what differs between the two modes.
    const auto lines = [](const WeekChooserLayout& l) {
        return std::vector<int>{l.weekLines,   l.firstWeekIndex,   l.countLines,  l.defaultWeekLine,
                                l.weekTopLine, l.defaultCountLine, l.countTopLine};
    };
    const WeekChooserLayout calendar = weekChooserLayout(*doc, WeekChooserMode::Calendar);
    EXPECT_EQ(lines(calendar), lines(weekChooserLayout(*doc, WeekChooserMode::Default)));
    EXPECT_FALSE(calendar.exportButton);
}

TEST_F(WeekChooser, CallListDefaultStaysInsideItsEighteenLines)
{
    // Nineteen filled weeks give a default count of 20, past the end of this list. The line is
    // therefore held at the last one, 17.
    plan(range(1, 19));
    const WeekChooserLayout l = weekChooserLayout(*doc, WeekChooserMode::CallList);
    EXPECT_EQ(l.weekLines, 39);
    EXPECT_EQ(l.countLines, 18);
    EXPECT_EQ(l.defaultCountLine, 17);
    EXPECT_FALSE(l.exportButton);
}

TEST_F(WeekChooser, ChartModeRunsFromTheFirstWeekToHalfAYearAhead)
{
    const WeekChooserLayout l = weekChooserLayout(*doc, WeekChooserMode::Chart);
    const int c = doc->currentWeek();
    EXPECT_EQ(l.firstWeekIndex, 0);
    EXPECT_EQ(weekChooserLine(*doc, l, 0), doc->calendar().FormatWeek(1, kShortMonth | kWithYear, 0));
    EXPECT_EQ(l.weekLines, c + 26);
    EXPECT_EQ(l.defaultWeekLine, c - 1);
    // The selected line is given seven lines of context above it: c - 1 against c - 8 here, and 35
    // against 28 in the count list.
    EXPECT_EQ(l.weekTopLine, c - 8);
    EXPECT_EQ((std::vector<int>{l.countLines, l.defaultCountLine, l.countTopLine}),
              (std::vector<int>{144, 35, 28}));
    EXPECT_FALSE(l.exportButton);
}

} // namespace
