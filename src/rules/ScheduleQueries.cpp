#include "rules/ScheduleQueries.h"

#include "store/CObDoc.h"

#include <algorithm>

namespace {

// How far past the first shown week each "last week" search starts, and how many weeks from the
// current one count as a brother's assignments.
constexpr int kSpeakerSearchAhead = 20;
constexpr int kTalkSearchAhead = 52;
constexpr int kCongregationSearchAhead = 25;
constexpr int kAssignedWeeks = 55;

bool holdsOutgoing(const HistoryRecord& r, int brother)
{
    return std::any_of(std::begin(r.outSpeaker), std::end(r.outSpeaker),
                       [brother](std::uint16_t id) { return id == brother; });
}

// Scans week indexes start, start - 1, ... down to the history base + 1 and returns the week
// number of the first week that `hit` accepts. The start is cut to the window's last row, so
// the scan never leaves the window (rows beyond it read as empty weeks anyway).
template <class Hit> int scanDown(const CObDoc& doc, int start, Hit hit)
{
    const WeekWindow& weeks = doc.weeks();
    const int low = weeks.base() + 1;
    const int high = std::min(start, weeks.base() + weeks.rowCount() - 1);
    for (int x = high; x >= low; --x)
        if (hit(weeks.WeekRecord(x)))
            return x + 1;
    return 0;
}

int speakerScanStart(const CObDoc& doc, int from)
{
    return from != 0 ? from : doc.firstShownWeek() + kSpeakerSearchAhead;
}

} // namespace

int ConflictRole(const CObDoc& doc, int brother, int weekIndex, int excluded)
{
    if (brother == 0 || !doc.weeks().inWindow(weekIndex))
        return duty::kNone;
    const HistoryRecord& r = doc.weeks().WeekRecord(weekIndex);
    if (excluded != duty::kOutgoing && holdsOutgoing(r, brother))
        return duty::kOutgoing;
    if (excluded != duty::kIncoming && r.incoming == brother)
        return duty::kIncoming;
    if (excluded != duty::kChairman && r.chairman == brother)
        return duty::kChairman;
    if (excluded != duty::kReader && r.reader == brother)
        return duty::kReader;
    return duty::kNone;
}

int AssignedWeekCount(const CObDoc& doc, int brother)
{
    if (brother == 0)
        return 0;
    const int c = doc.currentWeek();
    int count = 0;
    for (int x = c; x < c + kAssignedWeeks; ++x)
        count += ConflictRole(doc, brother, x, duty::kNone) != duty::kNone;
    return count;
}

int LastIncomingWeek(const CObDoc& doc, int brother, int from)
{
    if (brother == 0)
        return 0;
    return scanDown(doc, speakerScanStart(doc, from),
                    [brother](const HistoryRecord& r) { return r.incoming == brother; });
}

int LastOutgoingWeek(const CObDoc& doc, int brother, int from)
{
    if (brother == 0)
        return 0;
    return scanDown(doc, speakerScanStart(doc, from),
                    [brother](const HistoryRecord& r) { return holdsOutgoing(r, brother); });
}

int LastTalkWeek(const CObDoc& doc, int talk, int from)
{
    if (talk == 0) // every empty week would match
        return 0;
    const int start = (from != 0 ? from : doc.firstShownWeek()) + kTalkSearchAhead;
    return scanDown(doc, start, [talk](const HistoryRecord& r) { return r.talk == talk; });
}

int LastCongregationVisit(const CObDoc& doc, int cong)
{
    if (cong == 0) // every empty week would match
        return 0;
    return scanDown(doc, doc.firstShownWeek() + kCongregationSearchAhead,
                    [cong](const HistoryRecord& r) { return r.cong == cong; });
}

bool CanGiveTalk(const CObDoc& doc, int brotherIndex, int talk)
{
    return doc.HasTalk(brotherIndex, talk);
}

int SpeakerCount(const CObDoc& doc, int cong, int talk)
{
    const auto& brothers = doc.brothers();
    int count = 0;
    for (int i = 0; i < static_cast<int>(brothers.size()); ++i)
        count += brothers[i].congregation == cong && CanGiveTalk(doc, i, talk);
    return count;
}
