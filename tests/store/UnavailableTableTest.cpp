/*
 * Tests a table of brother and week pairs with a fixed capacity, from loading file bytes to
 * writing them back. reset sets the capacity before load or adding. Removing an entry leaves a
 * free slot in place, which later adds reuse and serialize skips, so the tests compare positions
 * as well as contents.
 */
#include "store/UnavailableTable.h"

#include "store/RecordBytes.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {
// Stands in as the present week; load drops records of earlier weeks.
constexpr int kCurrent = 1306;
using Pairs = std::vector<std::pair<int, int>>;

BlackoutRecord entry(int brother, int week, std::uint8_t tag = 0)
{
    // Starting from zeroed bytes makes records comparable byte for byte after serialize. The tag
    // sits in a reserved byte to show that the table carries it along.
    auto r = zeroRecord<BlackoutRecord>();
    r.brother = static_cast<std::uint16_t>(brother);
    r.week = static_cast<std::uint16_t>(week);
    r.reserved[3] = tag;
    return r;
}

std::string fileOf(const std::vector<BlackoutRecord>& records)
{
    return bytesOfAll(records);
}

// Keeps table order and shows a free slot as {0, 0}, so a test can see which slot was reused.
Pairs pairsOf(const UnavailableTable& t)
{
    Pairs out;
    for (const auto& e : t.entries())
        out.emplace_back(e.brother, e.week);
    return out;
}

UnavailableTable tableOf(std::size_t capacity, const std::vector<BlackoutRecord>& file)
{
    UnavailableTable t;
    t.reset(capacity);
    t.load(fileOf(file), kCurrent);
    return t;
}

TEST(UnavailableTable, LoadKeepsCurrentAndLaterWeeksOnceInFileOrder)
{
    // Of six records three stay: 5 at week 1305 is past, brother 0 is a free entry, and the second
    // 5 at 1306 is a duplicate.
    const auto file = fileOf({entry(5, kCurrent, 0xAA), entry(5, kCurrent - 1), entry(0, kCurrent + 3),
                              entry(6, kCurrent + 9), entry(5, kCurrent), entry(7, kCurrent + 1)}) +
                      std::string(5, '\x01'); // partial trailing record
    UnavailableTable t;
    t.reset(100);
    t.load(file, kCurrent);
    EXPECT_EQ(pairsOf(t), (Pairs{{5, kCurrent}, {6, kCurrent + 9}, {7, kCurrent + 1}}));
    EXPECT_EQ(t.entries()[0].reserved[3], 0xAA); // carried unchanged
    EXPECT_FALSE(t.IsAvailable(5, kCurrent));
    EXPECT_TRUE(t.IsAvailable(5, kCurrent - 1));
    // Records dropped while loading do not count as a change.
    EXPECT_FALSE(t.needsSave());

    // With room for two, the first two acceptable records are kept and the third is left out.
    t.reset(2);
    t.load(file, kCurrent);
    EXPECT_EQ(pairsOf(t), (Pairs{{5, kCurrent}, {6, kCurrent + 9}}));
}

TEST(UnavailableTable, AddReusesFreeThenOutdatedEntriesBeforeAppending)
{
    auto t = tableOf(10, {entry(1, 1320), entry(2, 1321), entry(3, 1322)});
    t.RemoveUnavailable(2, 1321);
    EXPECT_EQ(pairsOf(t), (Pairs{{1, 1320}, {0, 0}, {3, 1322}}));

    EXPECT_TRUE(t.AddUnavailable(4, 1330, kCurrent)); // the free slot
    EXPECT_EQ(pairsOf(t), (Pairs{{1, 1320}, {4, 1330}, {3, 1322}}));

    // At week 1323 an entry for 1320 is outdated, one for 1322 (the previous week) is not.
    EXPECT_TRUE(t.AddUnavailable(7, 1331, 1323));
    // No slot is free or outdated now, so this entry is appended.
    EXPECT_TRUE(t.AddUnavailable(8, 1332, 1323));
    EXPECT_EQ(pairsOf(t), (Pairs{{7, 1331}, {4, 1330}, {3, 1322}, {8, 1332}}));
    EXPECT_TRUE(t.IsAvailable(1, 1320));
    EXPECT_FALSE(t.IsAvailable(7, 1331));
    EXPECT_TRUE(t.changed());
}

TEST(UnavailableTable, AddOfAPairAlreadyThereDoesNotDuplicateIt)
{
    auto t = tableOf(10, {entry(1, 1310), entry(1, 1320)});
    // This frees a slot ahead of the existing pair. An add that took the first free slot before
    // searching the whole table would store the pair twice.
    t.RemoveUnavailable(1, 1310);
    EXPECT_TRUE(t.AddUnavailable(1, 1320, kCurrent));
    EXPECT_EQ(pairsOf(t), (Pairs{{0, 0}, {1, 1320}}));
    std::vector<int> weeks;
    EXPECT_EQ(t.UnavailableWeeks(1, 0, weeks), 1);
}

TEST(UnavailableTable, AFullTableRefusesAndChangesNothing)
{
    auto t = tableOf(2, {entry(1, 1310), entry(2, 1311)});
    // Weeks 1310 and 1311 are not outdated at 1306, so neither slot can be reused.
    EXPECT_FALSE(t.AddUnavailable(3, 1312, kCurrent));
    EXPECT_FALSE(t.AddUnavailable(0, 1312, kCurrent)); // brother 0 marks a free entry
    EXPECT_EQ(pairsOf(t), (Pairs{{1, 1310}, {2, 1311}}));
    EXPECT_TRUE(t.IsAvailable(3, 1312));
    EXPECT_FALSE(t.changed());
    t.RemoveUnavailable(1, 1310);
    EXPECT_TRUE(t.AddUnavailable(3, 1312, kCurrent));
}

TEST(UnavailableTable, WeeksListFollowsTableOrderUpToTheLimit)
{
    UnavailableTable t;
    t.reset(100);
    for (int w = 1400; w > 1340; --w)
        t.AddUnavailable(4, w, kCurrent);
    t.AddUnavailable(5, 1500, kCurrent);
    // The old content 123 must vanish, as the list is replaced and not extended.
    std::vector<int> weeks{123};
    EXPECT_EQ(t.UnavailableWeeks(4, 3, weeks), 3);
    EXPECT_EQ(weeks, (std::vector<int>{1400, 1399, 1398}));
    // A limit of 0 selects the built-in maximum: 60 weeks are stored, 1400 down to 1341, and 55
    // are returned.
    EXPECT_EQ(t.UnavailableWeeks(4, 0, weeks), 55);
    EXPECT_EQ(t.UnavailableWeeks(9, 0, weeks), 0);
    EXPECT_TRUE(weeks.empty());
}

TEST(UnavailableTable, SaveWritesNonFreeEntriesOnlyWhenChanged)
{
    UnavailableTable empty;
    empty.reset(10);
    EXPECT_TRUE(empty.IsAvailable(1, 1310));
    empty.RemoveUnavailable(1, 1310);
    EXPECT_FALSE(empty.needsSave()); // nothing to write

    auto t = tableOf(10, {entry(1, 1310, 7), entry(2, 1311)});
    t.RemoveUnavailable(2, 1311);
    EXPECT_TRUE(t.needsSave());
    EXPECT_EQ(t.serialize(), fileOf({entry(1, 1310, 7)}));
    t.RemoveUnavailable(1, 1310);
    EXPECT_TRUE(t.needsSave()); // the free slots remain: the file becomes empty
    EXPECT_EQ(t.serialize(), "");
    t.clearChanged();
    EXPECT_FALSE(t.needsSave());
}
} // namespace
