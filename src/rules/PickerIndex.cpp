#include "rules/PickerIndex.h"

#include "rules/ScheduleQueries.h"
#include "store/CObDoc.h"

#include <algorithm>

namespace {

constexpr int kIds = 0x10000;

// Week indexes low..high that the backward scans of the schedule queries look at: from the history
// base + 1 up to `start`, cut to the window's last row.
struct Rows
{
    int low, high;
};
Rows scanned(const CObDoc& doc, int start)
{
    const WeekWindow& w = doc.weeks();
    return {w.base() + 1, std::min(start, w.base() + w.rowCount() - 1)};
}

// Walks the rows upwards so that the last hit written is the latest week.
template <class Field> std::vector<std::uint16_t> lastWeekById(const CObDoc& doc, int start, Field field)
{
    std::vector<std::uint16_t> last(kIds, 0);
    const Rows rows = scanned(doc, start);
    for (int x = rows.low; x <= rows.high; ++x) {
        const int id = field(doc.weeks().WeekRecord(x));
        if (id != 0)
            last[id] = static_cast<std::uint16_t>(x + 1);
    }
    return last;
}

template <class Entry> std::vector<std::int32_t> indexById(const std::vector<Entry>& table)
{
    std::vector<std::int32_t> index(kIds, -1);
    for (int i = static_cast<int>(table.size()) - 1; i >= 0; --i)
        index[table[i].id] = i; // backwards, so the first of equal ids wins
    return index;
}

} // namespace

PickerIndex::PickerIndex(const CObDoc& doc)
    : m_doc(doc), m_talkWeeks(kTalkCount + 1), m_brother(indexById(doc.brothers())),
      m_cong(indexById(doc.congs()))
{
    const WeekWindow& w = doc.weeks();
    for (int x = w.base() + 1; x < w.base() + w.rowCount(); ++x) {
        const int talk = w.WeekRecord(x).talk;
        if (talk >= 1 && talk <= kTalkCount)
            m_talkWeeks[talk].push_back(x);
    }
    const int first = doc.firstShownWeek();
    m_lastIncoming = lastWeekById(doc, first + 20, [](const HistoryRecord& r) { return r.incoming; });
    m_lastVisit = lastWeekById(doc, first + 25, [](const HistoryRecord& r) { return r.cong; });
}

int PickerIndex::lastTalkWeek(int talk, int from) const
{
    if (talk < 1 || talk > kTalkCount)
        return LastTalkWeek(m_doc, talk, from); // never a listed talk: the plain scan is enough
    const int high = scanned(m_doc, (from != 0 ? from : m_doc.firstShownWeek()) + 52).high;
    const std::vector<int>& weeks = m_talkWeeks[talk];
    const auto after = std::upper_bound(weeks.begin(), weeks.end(), high);
    return after == weeks.begin() ? 0 : *(after - 1) + 1;
}

int PickerIndex::lastIncomingWeek(int brother) const
{
    return brother > 0 && brother < kIds ? m_lastIncoming[brother] : 0;
}

int PickerIndex::lastCongregationVisit(int cong) const
{
    return cong > 0 && cong < kIds ? m_lastVisit[cong] : 0;
}

int PickerIndex::brotherIndex(int id) const
{
    return id > 0 && id < kIds ? m_brother[id] : -1;
}

int PickerIndex::congIndex(int id) const
{
    return id > 0 && id < kIds ? m_cong[id] : -1;
}
