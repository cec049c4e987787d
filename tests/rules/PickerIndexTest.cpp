#include "rules/PickerIndex.h"

#include "rules/ScheduleQueries.h"
#include "support/PickerSupport.h"

namespace {

class PickerIndexTest : public PickerFixture
{
};

// The index answers what the scans of the schedule queries answer, at every edge of their ranges.
TEST_F(PickerIndexTest, AnswersAsTheWeekScans)
{
    const int base = doc->historyBase();
    const int f = F();
    // Weeks at the ends of the window and on both sides of each scan's start.
    const int weeks[] = {base,   base + 1, f - 27, f - 26, f + 19, f + 20, f + 21,
                         f + 25, f + 26,   f + 52, f + 53, f + 78, f + 79, base + 999};
    int n = 0;
    for (int x : weeks) {
        ++n; // speaker n, congregation 100 + n and talk n in week x; talk 7 again in every week
        setIncoming(x, n, 100 + n, n);
        HistoryRecord r = doc->WeekRecord(x + 1);
        r.talk = 7;
        doc->StoreWeek(x + 1, r);
    }
    const PickerIndex index(*doc);
    for (int id = 0; id <= n + 1; ++id) {
        SCOPED_TRACE("id " + std::to_string(id));
        EXPECT_EQ(index.lastIncomingWeek(id), LastIncomingWeek(*doc, id, 0));
        EXPECT_EQ(index.lastCongregationVisit(100 + id), LastCongregationVisit(*doc, 100 + id));
        for (int from : {0, f + 26, base - 60, f - 400})
            EXPECT_EQ(index.lastTalkWeek(id, from), LastTalkWeek(*doc, id, from)) << "from " << from;
    }
    EXPECT_EQ(index.lastTalkWeek(7, 0), LastTalkWeek(*doc, 7, 0));
    EXPECT_NE(index.lastTalkWeek(7, 0), 0);
}

} // namespace
