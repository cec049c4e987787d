/*
 * Checks a window of 1000 week rows that is filled from an image of history records, edited in
 * place and turned back into such an image. The window tests first call reset with the base, which
 * numbers the rows, then go through load, WeekRecord and StoreWeek and read the result from
 * serialize. Two numberings meet here: a record carries a week number, while WeekRecord and
 * StoreWeek take an index one lower, so index 834 is week 835.
 */
#include "store/WeekWindow.h"

#include "store/RecordBytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
constexpr std::uint16_t kBase2025 = 832; // the history base of a document created in 2025

// A week in use whose talk number tells the records of a fixture apart.
HistoryRecord week(std::uint16_t number, std::uint16_t talk)
{
    auto r = zeroRecord<HistoryRecord>();
    r.week = number;
    r.talk = talk;
    r.flags = week_flags::kInUse;
    return r;
}

std::string fileOf(const std::vector<HistoryRecord>& records)
{
    return bytesOfAll(records);
}

struct LoadCase
{
    const char* name;
    std::vector<HistoryRecord> file;
    std::vector<std::pair<int, int>> placed; // (row, talk); every other row stays empty
};

void PrintTo(const LoadCase& c, std::ostream* os)
{
    *os << c.name;
}

class WeekWindowLoad : public ::testing::TestWithParam<LoadCase>
{
};

// Row n belongs to week 833 + n, and the cursor never moves back. In Descending, week 900 lands in
// row 67 (900 - 833), so 870 and 850 lie behind it and are dropped. An equal week may be written
// again, and the last one wins. Week 1833 has no row but does not end the load: the second 1832
// after it still replaces row 999.
TEST_P(WeekWindowLoad, PlacesRecordsByTheForwardCursor)
{
    const auto& c = GetParam();
    WeekWindow w;
    w.reset(kBase2025);
    w.WeekRecord(kBase2025 + 5).talk = 99; // a load replaces whatever the rows held
    w.load(fileOf(c.file));

    std::vector<std::pair<int, int>> placed;
    for (int n = 0; n < w.rowCount(); ++n) {
        const auto& r = w.rows()[n];
        ASSERT_EQ(r.week, kBase2025 + n + 1) << "row " << n;
        if (r.talk)
            placed.emplace_back(n, r.talk);
    }
    EXPECT_EQ(placed, c.placed);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WeekWindow, WeekWindowLoad, ::testing::Values(
    LoadCase{"Descending", {week(900, 1), week(870, 2), week(850, 3)}, {{67, 1}}},
    LoadCase{"BaseWeekIgnored", {week(832, 1), week(833, 2)}, {{0, 2}}},
    LoadCase{"LaterDuplicateReplaces", {week(840, 1), week(840, 2), week(841, 3)}, {{7, 2}, {8, 3}}},
    LoadCase{"BeforeAndAfterWindow", {week(100, 1), week(834, 2), week(1832, 3), week(1833, 4), week(1832, 5)},
             {{1, 2}, {999, 5}}},
    LoadCase{"Empty", {}, {}}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST(WeekWindow, PartialTrailingRecordIsIgnoredAndSaveKeepsRowOrder)
{
    WeekWindow w;
    w.reset(kBase2025);
    auto bytes = fileOf({week(835, 1), week(840, 2)}) + bytesOf(week(845, 3)).substr(0, 63);
    w.load(bytes);
    EXPECT_EQ(w.WeekRecord(844).talk, 0);
    EXPECT_EQ(w.serialize(), fileOf({week(835, 1), week(840, 2)}));
}

TEST(WeekWindow, SaveDropsRecordsNotInUse)
{
    // Talk 7 stays set, so only the cleared flag can be the reason the record is left out.
    auto unused = week(836, 7);
    unused.flags = 0;
    WeekWindow w;
    w.reset(kBase2025);
    w.load(fileOf({week(835, 1), unused}));
    EXPECT_EQ(w.serialize(), fileOf({week(835, 1)}));
}

TEST(WeekWindow, StoreWeekKeepsAWeekOnceInUseInUse)
{
    WeekWindow w;
    w.reset(kBase2025);
    w.load(fileOf({week(835, 12)}));

    auto r = w.WeekRecord(834);
    r.talk = 0; // every assignment cleared
    w.StoreWeek(834, r);
    EXPECT_EQ(w.WeekRecord(834).flags, week_flags::kInUse);
    EXPECT_EQ(w.serialize(), fileOf({week(835, 0)}));
}

TEST(WeekWindow, StoreWeekSetsInUseOnlyForNonEmptyRecords)
{
    WeekWindow w;
    w.reset(kBase2025);
    // This copy already carries week number 901, which does not count as content.
    auto empty = w.WeekRecord(900);
    w.StoreWeek(900, empty);
    EXPECT_EQ(w.WeekRecord(900).flags, 0);

    auto r = w.WeekRecord(901);
    r.chairman = 4;
    w.StoreWeek(901, r);
    EXPECT_EQ(w.WeekRecord(901).flags, week_flags::kInUse);
    EXPECT_EQ(w.serialize(), bytesOf(w.WeekRecord(901)));
}

TEST(WeekWindow, StoreWeekKeepsTheRowsWeekNumber)
{
    WeekWindow w;
    w.reset(kBase2025);
    auto r = zeroRecord<HistoryRecord>(); // built from scratch, week number 0
    r.reader = 3;
    w.StoreWeek(850, r);
    EXPECT_EQ(w.WeekRecord(850).week, 851);
    EXPECT_EQ(w.WeekRecord(850).reader, 3);
}

TEST(WeekWindow, OutsideTheWindowIsAZeroedScratchThatForgetsWrites)
{
    WeekWindow w;
    w.reset(kBase2025);
    const auto zero = zeroRecord<HistoryRecord>();
    // The window holds indexes 832 to 1831, so these are the nearest index outside at each end and
    // a negative one.
    for (int x : {831, 1832, -1}) {
        SCOPED_TRACE(x);
        EXPECT_FALSE(w.inWindow(x));
        w.WeekRecord(x).chairman = 9;
        w.StoreWeek(x, week(x + 1, 5));
        EXPECT_EQ(bytesOf(w.WeekRecord(x)), bytesOf(zero));
        const WeekWindow& cw = w;
        EXPECT_EQ(bytesOf(cw.WeekRecord(x)), bytesOf(zero));
    }
    EXPECT_TRUE(w.inWindow(832));
    EXPECT_TRUE(w.inWindow(1831));
    EXPECT_EQ(w.serialize(), "");
}
} // namespace

// The window starts a year of weeks later for every year since 2009; 2025 covers the Mondays
// from 14 December 2015 on.
TEST(WeekWindow, HistoryBaseFollowsTheYearTheDocumentIsCreatedIn)
{
    // The base is (year - 2009) * 52 and never below 0: 2025 gives 16 * 52 = 832.
    const std::pair<int, int> cases[] = {{1999, 0}, {2009, 0}, {2010, 52}, {2025, kBase2025}, {2035, 1352}};
    for (const auto& [year, base] : cases)
        EXPECT_EQ(historyBaseOfYear(year), base) << year;
}
