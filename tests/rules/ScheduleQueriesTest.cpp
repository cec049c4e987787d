/*
 * Checks the queries on the history window: which other duty a brother has in a week, how many
 * coming weeks he is assigned, when something last occurred, and who can give a talk. The tests
 * build a QueryDoc, plant fields with editWeek and compare the answers. Records are addressed by
 * week index, while the backward scans answer with a week number, which is index + 1. A key of 0
 * finds nothing, except that talk 0 means any talk to SpeakerCount and CanGiveTalk. The scan tests
 * are parameterised, so the same bounds are applied to several queries.
 */
#include "rules/ScheduleQueries.h"

#include "platform/Clock.h"
#include "platform/MemoryFiles.h"
#include "platform/Prompt.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/RecordBytes.h"
#include "store/TextField.h"
#include "support/DocEdits.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

// A document on empty in-memory files, loaded on Monday 6 January 2025 (history base 832).
struct QueryDoc
{
    // Members are constructed in declaration order, so files, clock, prompt and settings have to
    // stay above doc, which is built from them, and iniFiles above settings.
    MemoryFiles files;
    MemoryFiles iniFiles;
    FixedClock clock{"250106"};
    SilentPrompt prompt;
    SettingsFile settings{iniFiles, "ombry.INI"};
    CObDoc doc{files, clock, prompt, settings};

    QueryDoc() { doc.OnNewDocument(); }
    int base() const { return doc.historyBase(); }
    const HistoryRecord& week(int index) const { return doc.WeekRecord(index); }

    // Returns the new congregation's id, or 0 when the document does not take the record.
    int addCong(const std::string& name)
    {
        auto r = zeroRecord<CongRecord>();
        setText(r.name, name);
        return doc.AddCong(r).value_or(0);
    }
    // Starts from zeroed records, so talks that are not listed stay off and an empty list gives a
    // brother without any talk. As with addCong, 0 means he was not added.
    int addBrother(const std::string& first, int cong, std::initializer_list<int> talks)
    {
        auto r = zeroRecord<BrotherRecord>();
        setText(r.first, first);
        setText(r.surname, "Jozèf");
        r.congregation = static_cast<std::uint16_t>(cong);
        for (int t : talks)
            setTalkBit(r.talks, t, true);
        return doc.AddBrother(r, zeroRecord<BrotherExtRecord>()).value_or(0);
    }
};

constexpr int kB = 5; // the brother the conflict cases ask about

// Duties are searched in the order outgoing, incoming, chairman, reader, and the excluded one is
// passed over. Week x holds all four: excluding incoming still answers outgoing, while excluding
// outgoing moves on to incoming. A caller can thus ask about a duty the brother already holds
// without being told of that same duty.
TEST(ConflictRole, ReportsTheOtherDutyInFixedOrder)
{
    QueryDoc q;
    const int x = q.doc.currentWeek();
    editWeek(q.doc, x, [](HistoryRecord& all) { // outgoing, incoming, chairman and reader at once
        // A slot other than the first, so a search of outSpeaker[0] alone would miss him.
        all.outSpeaker[4] = kB;
        all.incoming = kB;
        all.chairman = kB;
        all.reader = kB;
        all.host = 7;
    });
    editWeek(q.doc, x + 1, [](HistoryRecord& inner) { // incoming, chairman and reader
        inner.incoming = kB;
        inner.chairman = kB;
        inner.reader = kB;
    });
    editWeek(q.doc, x + 2, [](HistoryRecord& pair) { // chairman and reader only
        pair.chairman = kB;
        pair.reader = kB;
    });
    editWeek(q.doc, q.base(), [&](HistoryRecord& r) { r.chairman = kB; });     // first row of the window
    editWeek(q.doc, q.base() + 999, [&](HistoryRecord& r) { r.reader = kB; }); // last row of the window

    struct Case
    {
        int brother, week, excluded, expected;
    };
    const int b = q.base();
    // The window has 1000 rows, b to b + 999, so b - 1, b + 1000 and -1 have no row and must
    // answer kNone.
    for (const Case& c : {
             Case{kB, x, duty::kNone, duty::kOutgoing},
             Case{kB, x, duty::kIncoming, duty::kOutgoing},
             Case{kB, x, duty::kOutgoing, duty::kIncoming},
             Case{kB, x, duty::kReader, duty::kOutgoing},
             Case{kB, x + 1, duty::kIncoming, duty::kChairman},
             Case{kB, x + 1, duty::kChairman, duty::kIncoming},
             Case{kB, x + 2, duty::kNone, duty::kChairman},
             Case{kB, x + 2, duty::kChairman, duty::kReader},
             Case{kB, x + 2, duty::kReader, duty::kChairman},
             Case{7, x, duty::kNone, duty::kNone},     // the host holds no duty
             Case{0, x + 3, duty::kNone, duty::kNone}, // brother 0 on an empty week
             Case{0, x + 3, duty::kOutgoing, duty::kNone},
             Case{kB, x + 3, duty::kNone, duty::kNone},
             Case{kB, b, duty::kNone, duty::kChairman},
             Case{kB, b + 999, duty::kNone, duty::kReader},
             Case{kB, b - 1, duty::kNone, duty::kNone},
             Case{kB, b + 1000, duty::kNone, duty::kNone},
             Case{kB, -1, duty::kNone, duty::kNone},
         }) {
        SCOPED_TRACE("brother " + std::to_string(c.brother) + " week " + std::to_string(c.week - x) +
                     " excluded " + std::to_string(c.excluded));
        EXPECT_EQ(ConflictRole(q.doc, c.brother, c.week, c.excluded), c.expected);
    }
}

// The counted range is index c to c + 54, both included. The hits at c, c + 10, c + 20 and c + 54
// make 4; those at c - 1 and c + 55 lie just outside and would reveal an off-by-one at either end.
TEST(AssignedWeekCount, CountsTheFiftyFiveWeeksAfterTheCurrentWeek)
{
    QueryDoc q;
    const int c = q.doc.currentWeek(); // week index c is the week after the current week
    editWeek(q.doc, c - 1, [&](HistoryRecord& r) { r.incoming = kB; }); // the current week itself
    editWeek(q.doc, c, [&](HistoryRecord& r) { r.chairman = kB; });
    editWeek(q.doc, c + 10, [&](HistoryRecord& r) { r.outSpeaker[5] = kB; });
    editWeek(q.doc, c + 20, [&](HistoryRecord& r) { r.reader = kB; });
    editWeek(q.doc, c + 20, [&](HistoryRecord& r) { r.chairman = kB; }); // one week, two duties: counted once
    editWeek(q.doc, c + 54, [&](HistoryRecord& r) { r.incoming = kB; });
    editWeek(q.doc, c + 55, [&](HistoryRecord& r) { r.reader = kB; }); // past the 55 weeks
    // Being host is not an assignment for this count, so brother 9 stays at 0.
    editWeek(q.doc, c + 3, [&](HistoryRecord& r) { r.host = 9; });

    EXPECT_EQ(AssignedWeekCount(q.doc, kB), 4);
    EXPECT_EQ(AssignedWeekCount(q.doc, 9), 0);
    // Duty fields that nobody fills hold 0, so a plain comparison would count those weeks for
    // brother 0.
    EXPECT_EQ(AssignedWeekCount(q.doc, 0), 0);
}

// The four backward scans share their bounds; each plants its kind of hit in a week.
struct Scan
{
    // Becomes part of the test name, so it has to be unique in the table and made of letters and
    // digits.
    const char* name;
    // Plain function pointers are enough because the lambdas in kScans capture nothing; one with a
    // capture would not convert.
    void (*plant)(HistoryRecord&);
    int (*ask)(const CObDoc&, int from);
    int defaultStart; // start = first shown week + this, when from is 0
    int fromOffset;   // start = from + this; -1: the query takes no start
};

// The talk scan adds 52 weeks to a given start too: from = base + 300 looks from base + 352
// downwards, whereas the incoming and outgoing scans begin at from itself.
const Scan kScans[] = {
    {"incoming", [](HistoryRecord& r) { r.incoming = kB; },
     [](const CObDoc& d, int from) { return LastIncomingWeek(d, kB, from); }, 20, 0},
    {"outgoing", [](HistoryRecord& r) { r.outSpeaker[5] = kB; },
     [](const CObDoc& d, int from) { return LastOutgoingWeek(d, kB, from); }, 20, 0},
    {"talk", [](HistoryRecord& r) { r.talk = 42; },
     [](const CObDoc& d, int from) { return LastTalkWeek(d, 42, from); }, 52, 52},
    {"congregation", [](HistoryRecord& r) { r.cong = 3; },
     [](const CObDoc& d, int) { return LastCongregationVisit(d, 3); }, 25, -1},
};

class ScanBounds : public ::testing::TestWithParam<Scan>
{
  protected:
    // Plants hits at `weeks` (indexes) in a fresh document and asks with `from`.
    int scan(std::initializer_list<int> weeks, int from, int firstShown = 0)
    {
        // A new document for each call keeps the hits of one call out of the next. It has the same
        // clock as ref, so the base and first shown week read from ref fit it too.
        QueryDoc q;
        // 0 keeps the first shown week that loading has set.
        if (firstShown)
            q.doc.setFirstShownWeek(firstShown);
        for (int x : weeks)
            editWeek(q.doc, x, GetParam().plant);
        return GetParam().ask(q.doc, from);
    }
    QueryDoc ref; // for the base and the first shown week
};

// The scans run downwards and answer index + 1 of the first hit. With base 832, hits at 842, 852
// and just past the start give 853. The last index looked at is 833, so a hit there gives 834 and
// one at 832 gives 0.
TEST_P(ScanBounds, DefaultStartAndTableStart)
{
    const Scan& s = GetParam();
    const int start = ref.doc.firstShownWeek() + s.defaultStart;
    const int base = ref.base();
    EXPECT_EQ(scan({start}, 0), start + 1) << "a hit at the start is found, as a week number";
    EXPECT_EQ(scan({start + 1}, 0), 0) << "a hit after the start is not seen";
    EXPECT_EQ(scan({base + 10, base + 20, start + 1}, 0), base + 21)
        << "the latest week up to the start wins";
    EXPECT_EQ(scan({base + 1}, 0), base + 2) << "table start + 1 is the last week looked at";
    EXPECT_EQ(scan({base}, 0), 0) << "the table start itself is not looked at";
    EXPECT_EQ(scan({}, 0), 0);
}

// GoogleTest binds parameters to a fixture class, so the tests that pass a start need a class of
// their own to run with fewer scans.
class GivenStart : public ScanBounds
{
};

TEST_P(GivenStart, ScansFromItDownToTableStartPlusOne)
{
    const Scan& s = GetParam();
    const int base = ref.base();
    const int from = base + 300;
    EXPECT_EQ(scan({from + s.fromOffset}, from), from + s.fromOffset + 1);
    EXPECT_EQ(scan({from + s.fromOffset + 1}, from), 0);
    EXPECT_EQ(scan({base + 1}, from), base + 2);
    EXPECT_EQ(scan({base + 999}, base + 5000), base + 1000)
        << "a start beyond the window begins at its last row";
    // The talk scan is left out here because it would start at base + 52 and find the hit at base
    // + 1.
    if (s.fromOffset == 0) {
        EXPECT_EQ(scan({base + 1}, base), 0) << "a start at the table start finds nothing";
    }
}

// From base + 990 the default starts fall at base + 1010, base + 1042 and base + 1015, all beyond
// the last row, so they have to be cut back to base + 999.
TEST_P(ScanBounds, FirstShownWeekNearTheWindowEnd)
{
    const int base = ref.base();
    EXPECT_EQ(scan({base + 999}, 0, base + 990), base + 1000);
}

INSTANTIATE_TEST_SUITE_P(ScheduleQueries, ScanBounds, ::testing::ValuesIn(kScans),
                         [](const auto& p) { return std::string(p.param.name); });
// kScans[3] is missing because its ask ignores from, so expectations about a given start cannot
// apply to it.
INSTANTIATE_TEST_SUITE_P(ScheduleQueries, GivenStart, ::testing::Values(kScans[0], kScans[1], kScans[2]),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ScheduleQueries, NoBrotherTalkOrCongregationMatchesNothing)
{
    QueryDoc q; // every week is empty: a key of 0 would match each of them
    EXPECT_EQ(LastIncomingWeek(q.doc, 0, 0), 0);
    EXPECT_EQ(LastOutgoingWeek(q.doc, 0, 0), 0);
    EXPECT_EQ(LastTalkWeek(q.doc, 0, 0), 0);
    EXPECT_EQ(LastCongregationVisit(q.doc, 0), 0);
}

// In north, talk 0 counts Pyè and Lik but not Jak, whose talk set is empty, hence 2. Talk 40 gives
// 2 there as well, because Mak belongs to the other congregation.
TEST(ScheduleQueries, SpeakerCountCountsTheCongregationsBrothersWithTheTalk)
{
    QueryDoc q;
    const int north = q.addCong("Okap");
    const int south = q.addCong("Jakmèl");
    const int pyer = q.addBrother("Pyè", north, {12, 40});
    const int jak = q.addBrother("Jak", north, {});
    q.addBrother("Lik", north, {40, 256});
    q.addBrother("Mak", south, {40});

    struct Case
    {
        int cong, talk, expected;
    };
    for (const Case& c : {Case{north, 40, 2}, Case{north, 12, 1}, Case{north, 0, 2}, Case{north, 256, 1},
                          Case{north, 99, 0}, Case{south, 40, 1}, Case{south, 12, 0}, Case{0, 40, 0}}) {
        SCOPED_TRACE("cong " + std::to_string(c.cong) + " talk " + std::to_string(c.talk));
        EXPECT_EQ(SpeakerCount(q.doc, c.cong, c.talk), c.expected);
    }
    // CanGiveTalk takes a position in the brothers table, so the id from addBrother goes through
    // FindBrother first.
    EXPECT_TRUE(CanGiveTalk(q.doc, *q.doc.FindBrother(pyer), 0));
    EXPECT_FALSE(CanGiveTalk(q.doc, *q.doc.FindBrother(jak), 0)) << "an empty set gives no talk";
    EXPECT_FALSE(CanGiveTalk(q.doc, *q.doc.FindBrother(pyer), 257));
    EXPECT_FALSE(CanGiveTalk(q.doc, static_cast<int>(q.doc.brothers().size()), 12)) << "past the table";
    EXPECT_EQ(q.prompt.count, 0);
}

} // namespace
