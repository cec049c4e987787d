/*
 * Keeps a capacity-limited list of special events and carries their effect into the week rows.
 * Storing an event also copies its flags into the row of its week, and deleting it clears them
 * there, so list and rows have to change through these methods. Clashes with a week's existing
 * assignments are handled apart from that: EventConflicts works out the conflict bits, and
 * ApplyEvent uses them to clear the assignments concerned. Those bits are passed between the two
 * and are not kept in the list by StoreEvent.
 */
#include "store/EventTable.h"

#include "store/RecordBytes.h"

#include <algorithm>

using namespace week_flags;

void EventTable::reset(std::size_t capacity)
{
    m_capacity = capacity;
    m_events.clear();
}

// Call reset first, since the capacity it sets decides how many records are kept; those beyond it
// are dropped from the end.
void EventTable::load(const std::string& specialBytes)
{
    m_events = wholeRecords<SpecialEventRecord>(specialBytes);
    if (m_events.size() > m_capacity)
        m_events.resize(m_capacity);
}

std::string EventTable::serialize() const
{
    return bytesOfAll(m_events);
}

// Returns a position counted from 1, so that 0 can mean "none"; StoreEvent and DeleteEvent
// subtract 1 to index the list. If a week occurs twice, the first entry is found.
int EventTable::FindEvent(int weekIndex) const
{
    for (std::size_t i = 0; i < m_events.size(); ++i)
        if (m_events[i].weekIndex == weekIndex)
            return static_cast<int>(i) + 1;
    return 0;
}

bool EventTable::StoreEvent(const SpecialEventRecord& e, WeekWindow& weeks)
{
    SpecialEventRecord stored = e;
    stored.flags &= static_cast<std::uint16_t>(~kConflicts); // conflict bits are never stored
    // Replacing an event needs no room, so it succeeds even when the table is full.
    if (const int p = FindEvent(e.weekIndex)) {
        m_events[p - 1] = stored;
    } else {
        // Checked before anything changes: on false, both the list and the week row are as they
        // were.
        if (m_events.size() >= m_capacity)
            return false;
        m_events.push_back(stored);
        // A stable sort leaves events of equal weeks (possible in a loaded file) in their order.
        std::stable_sort(m_events.begin(), m_events.end(),
                         [](const auto& a, const auto& b) { return a.weekIndex < b.weekIndex; });
    }
    weeks.WeekRecord(e.weekIndex).flags = static_cast<std::uint16_t>(stored.flags | kInUse);
    return true;
}

void EventTable::DeleteEvent(int position, WeekWindow& weeks)
{
    if (position < 1 || position > static_cast<int>(m_events.size()))
        return;
    auto& row = weeks.WeekRecord(m_events[position - 1].weekIndex);
    // Drops the event's flags but keeps the in-use mark if it was set; the week's assignments are
    // not touched.
    row.flags &= kInUse;
    m_events.erase(m_events.begin() + (position - 1));
}

// The result describes the week as it is now: conflict bits passed in are dropped first.
std::uint16_t EventConflicts(const WeekWindow& weeks, int weekIndex, std::uint16_t flags)
{
    const auto& r = weeks.WeekRecord(weekIndex);
    unsigned f = flags & ~unsigned{kConflicts};
    // Incoming talks clash only with a flag from kEventKinds, whereas chairman, host and reader
    // clash unless their keep flag is set.
    if ((r.incoming || r.talk || r.cong) && (f & kEventKinds))
        f |= kConflictIncoming;
    if (r.chairman && !(f & kKeepChairman))
        f |= kConflictChairman;
    if (r.host && !(f & kKeepHost))
        f |= kConflictHost;
    if (r.reader && !(f & kKeepReader))
        f |= kConflictReader;
    return static_cast<std::uint16_t>(f);
}

bool hasConflict(std::uint16_t flagsWithConflicts)
{
    return (flagsWithConflicts & kConflicts) != 0;
}

// Expects the flags as returned by EventConflicts: without conflict bits it does nothing, even if
// the week has assignments. It clears assignments only and leaves the row's flags alone.
void ApplyEvent(WeekWindow& weeks, int weekIndex, std::uint16_t f)
{
    if (!hasConflict(f))
        return;
    auto& r = weeks.WeekRecord(weekIndex);
    if (f & kConflictIncoming)
        r.incoming = r.talk = r.cong = 0;
    if ((f & kConflictChairman) && !(f & kKeepChairman))
        r.chairman = 0;
    if ((f & kConflictHost) && !(f & kKeepHost))
        r.host = 0;
    if ((f & kConflictReader) && !(f & kKeepReader))
        r.reader = 0;
}
