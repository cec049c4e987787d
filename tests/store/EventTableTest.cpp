/*
 * Drives the event table together with the window of week rows it keeps in step. StoreEvent and
 * DeleteEvent take both, because an event is a record in the table and flag bits in its week's
 * row. Assignments are handled apart: EventConflicts works out which ones an event displaces, and
 * ApplyEvent then clears them from the row. The last test covers wish list priorities alone.
 */
#include "store/EventTable.h"

#include "store/RecordBytes.h"
#include "store/WishList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
using namespace week_flags;
constexpr std::uint16_t kBase2025 = 832;

// Starts from a zeroed record and copies at most one byte less than the name field holds, so the
// name stays terminated and records can be compared as bytes.
SpecialEventRecord event(std::uint16_t weekIndex, std::uint16_t flags, const char* name = "")
{
    auto e = zeroRecord<SpecialEventRecord>();
    e.weekIndex = weekIndex;
    e.flags = flags;
    std::strncpy(e.name, name, sizeof e.name - 1);
    return e;
}

std::vector<int> weeksOf(const EventTable& t)
{
    std::vector<int> out;
    for (const auto& e : t.events())
        out.push_back(e.weekIndex);
    return out;
}

struct Fixture
{
    WeekWindow weeks;
    EventTable table;
    explicit Fixture(std::size_t capacity = 10)
    {
        weeks.reset(kBase2025);
        table.reset(capacity);
    }
};

// With capacity 2 the third event is dropped, and "xyz" is too short for a record and is ignored.
// FindEvent counts from 1, so week 850 is at 2, and 0 means not found.
TEST(EventTable, LoadKeepsFileOrderAndTheCapacity)
{
    const auto file = bytesOfAll(std::vector{event(900, kAssembly), event(850, kOtherEvent), event(870, 0)});
    Fixture f(2);
    f.table.load(file + "xyz");
    EXPECT_EQ(weeksOf(f.table), (std::vector<int>{900, 850}));
    EXPECT_EQ(f.table.FindEvent(850), 2);
    EXPECT_EQ(f.table.FindEvent(870), 0);
    EXPECT_EQ(f.table.serialize(), file.substr(0, 2 * sizeof(SpecialEventRecord)));
}

// Loading leaves the order alone, but storing puts the whole table in week order: 900, 850 turns
// into 850, 870, 900. The row gets kInUse besides the event's own bits.
TEST(EventTable, StoreInsertsInWeekOrderAndMarksTheWeek)
{
    Fixture f;
    f.table.load(bytesOfAll(std::vector{event(900, kAssembly), event(850, kAssembly)})); // unsorted file
    ASSERT_TRUE(f.table.StoreEvent(event(870, kOverseerVisit | kKeepReader | kConflictChairman), f.weeks));
    ASSERT_TRUE(f.table.StoreEvent(event(840, kOtherEvent), f.weeks));
    EXPECT_EQ(weeksOf(f.table), (std::vector<int>{840, 850, 870, 900}));
    EXPECT_EQ(f.table.events()[2].flags, kOverseerVisit | kKeepReader); // conflict bits not stored
    EXPECT_EQ(f.weeks.WeekRecord(870).flags, kInUse | kOverseerVisit | kKeepReader);
    EXPECT_EQ(f.weeks.WeekRecord(840).flags, kInUse | kOtherEvent);
}

// The new flags replace the old ones and are not merged with them: kAssembly and kKeepHost vanish
// from the row.
TEST(EventTable, SecondEventForAWeekReplacesTheFirst)
{
    Fixture f;
    f.table.StoreEvent(event(870, kAssembly | kKeepHost, "first"), f.weeks);
    f.table.StoreEvent(event(860, kAssembly), f.weeks);
    f.table.StoreEvent(event(870, kOtherEvent, "second"), f.weeks);
    ASSERT_EQ(f.table.events().size(), 2u);
    EXPECT_STREQ(f.table.events()[f.table.FindEvent(870) - 1].name, "second");
    EXPECT_EQ(f.weeks.WeekRecord(870).flags, kInUse | kOtherEvent);
}

// Capacity limits new weeks only. A refused event must leave its row untouched, or the week would
// show an event the table doesn't have.
TEST(EventTable, AFullTableRefusesANewWeekButStillReplaces)
{
    Fixture f(1);
    EXPECT_TRUE(f.table.StoreEvent(event(870, kAssembly), f.weeks));
    EXPECT_FALSE(f.table.StoreEvent(event(871, kAssembly), f.weeks));
    EXPECT_EQ(f.weeks.WeekRecord(871).flags, 0);
    EXPECT_TRUE(f.table.StoreEvent(event(870, kOtherEvent), f.weeks));
    EXPECT_EQ(weeksOf(f.table), (std::vector<int>{870}));
}

// Positions count from 1 like FindEvent's results, so 2 is week 870. Its assignments and kInUse
// stay when the event goes.
TEST(EventTable, DeleteClearsOnlyTheEventFlagsOfTheWeek)
{
    Fixture f;
    auto r = f.weeks.WeekRecord(870);
    r.incoming = 3;
    r.chairman = 4;
    f.weeks.StoreWeek(870, r);
    f.table.StoreEvent(event(860, kAssembly), f.weeks);
    f.table.StoreEvent(event(870, kAssembly | kKeepChairman | kKeepHost), f.weeks);
    f.table.StoreEvent(event(880, kAssembly), f.weeks);

    f.table.DeleteEvent(2, f.weeks);
    EXPECT_EQ(weeksOf(f.table), (std::vector<int>{860, 880}));
    const auto& row = f.weeks.WeekRecord(870);
    EXPECT_EQ(row.flags, kInUse);
    EXPECT_EQ(row.incoming, 3);
    EXPECT_EQ(row.chairman, 4);
    EXPECT_EQ(f.weeks.WeekRecord(860).flags, kInUse | kAssembly);

    f.table.DeleteEvent(0, f.weeks); // no such position: nothing happens
    f.table.DeleteEvent(3, f.weeks);
    EXPECT_EQ(f.table.events().size(), 2u);
}

struct ConflictCase
{
    const char* name;
    HistoryRecord week;
    std::uint16_t flags;
    std::uint16_t conflicts; // bits EventConflicts adds
    HistoryRecord after;     // the week after ApplyEvent
};

HistoryRecord assigned(std::uint16_t incoming, std::uint16_t talk, std::uint16_t cong, std::uint16_t chairman,
                       std::uint16_t host, std::uint16_t reader)
{
    auto r = zeroRecord<HistoryRecord>();
    // The row is stored under index 870 but carries week 871, one more than its index.
    r.week = 871;
    r.incoming = incoming;
    r.talk = talk;
    r.cong = cong;
    r.chairman = chairman;
    r.host = host;
    r.reader = reader;
    r.requested = 871; // never touched by an event
    r.flags = kInUse;
    return r;
}

void PrintTo(const ConflictCase& c, std::ostream* os)
{
    *os << c.name;
}

class EventConflict : public ::testing::TestWithParam<ConflictCase>
{
};

// Incoming, talk and cong share one conflict bit: a value in one of them sets kConflictIncoming,
// and all three are cleared. With kKeepHost, chairman 4 and reader 6 go and host 30001 stays.
TEST_P(EventConflict, MarksAndClearsTheDisplacedAssignments)
{
    const auto& c = GetParam();
    WeekWindow weeks;
    weeks.reset(kBase2025);
    weeks.StoreWeek(870, c.week);

    const auto f = EventConflicts(weeks, 870, c.flags);
    EXPECT_EQ(f, c.flags | c.conflicts);
    EXPECT_EQ(hasConflict(f), c.conflicts != 0);
    ApplyEvent(weeks, 870, f);
    // Comparing bytes covers the untouched fields too; flags stays kInUse, since ApplyEvent
    // doesn't write the event's bits into the row.
    EXPECT_EQ(bytesOf(weeks.WeekRecord(870)), bytesOf(c.after));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EventTable, EventConflict, ::testing::Values(
    ConflictCase{"EmptyWeek", assigned(0, 0, 0, 0, 0, 0), kAssembly, 0, assigned(0, 0, 0, 0, 0, 0)},
    ConflictCase{"IncomingSpeaker", assigned(3, 0, 0, 0, 0, 0), kAssembly, kConflictIncoming,
                 assigned(0, 0, 0, 0, 0, 0)},
    ConflictCase{"TalkOnly", assigned(0, 12, 0, 0, 0, 0), kOverseerVisit, kConflictIncoming,
                 assigned(0, 0, 0, 0, 0, 0)},
    ConflictCase{"CongOnly", assigned(0, 0, 5, 0, 0, 0), kOtherEvent, kConflictIncoming,
                 assigned(0, 0, 0, 0, 0, 0)},
    ConflictCase{"NoEventKindKeepsSpeaker", assigned(3, 12, 5, 0, 0, 0), kKeepChairman, 0,
                 assigned(3, 12, 5, 0, 0, 0)},
    ConflictCase{"AllDuties", assigned(3, 12, 5, 4, 30001, 6), kAssembly,
                 kConflictIncoming | kConflictChairman | kConflictHost | kConflictReader,
                 assigned(0, 0, 0, 0, 0, 0)},
    ConflictCase{"DutiesKept", assigned(0, 0, 0, 4, 30001, 6), kAssembly | kKeepChairman | kKeepHost | kKeepReader,
                 0, assigned(0, 0, 0, 4, 30001, 6)},
    ConflictCase{"HostKeptOthersCleared", assigned(0, 0, 0, 4, 30001, 6), kOverseerVisit | kKeepHost,
                 kConflictChairman | kConflictReader, assigned(0, 0, 0, 0, 30001, 0)}),
    [](const auto& p) { return std::string(p.param.name); });
// clang-format on

TEST(EventTable, StaleConflictBitsAreRecomputed)
{
    // Nobody is assigned in this week, so the two conflict bits passed in have no cause and must
    // disappear.
    WeekWindow weeks;
    weeks.reset(kBase2025);
    const auto f = EventConflicts(weeks, 870, kAssembly | kConflictChairman | kConflictIncoming);
    EXPECT_EQ(f, kAssembly);
    EXPECT_FALSE(hasConflict(f));
}

// Talk 7 is marked both high and low and gets 1, talk 9 only low and gets 3. Talk 10 is merely
// wanted and gets 2, the same as talks without a mark.
TEST(WishList, PriorityHighBeatsLowAndDefaultsToMedium)
{
    auto w = zeroRecord<WishRecord>();
    setTalkBit(w.high, 7, true);
    setTalkBit(w.low, 7, true);
    setTalkBit(w.high, 256, true);
    setTalkBit(w.low, 9, true);
    setTalkBit(w.wanted, 10, true);
    struct Case
    {
        int talk;
        int priority;
    };
    for (auto c : {Case{7, 1}, Case{256, 1}, Case{9, 3}, Case{10, 2}, Case{1, 2}, Case{0, 2}}) {
        SCOPED_TRACE(c.talk);
        EXPECT_EQ(PriorityOf(w, c.talk), c.priority);
    }
}
} // namespace
