// The schedule files: week window, unavailable weeks, wish list and special events.
#include "store/CObDoc.h"

#include "platform/Files.h"
#include "store/RecordBytes.h"
#include "store/StringTable.h"
#include "store/WishList.h"

// Reloads the window at the base it already has. The result is true whatever the read gave.
bool CObDoc::LoadHistory()
{
    m_weeks.reset(m_weeks.base());
    m_weeks.load(readFile(DataFileName(str::kHistoryFile)));
    return true;
}

bool CObDoc::SaveHistory()
{
    return saveFile(DataFileName(str::kHistoryFile), m_weeks.serialize());
}

bool CObDoc::SaveSchedule()
{
    // The && stops at a failed history save, so the events file is then not written.
    return runOperation(
        SaveOp::SaveSchedule, [&] { return SaveHistory() && SaveEvents(); }, OnFailure::KeepEdits);
}

bool CObDoc::commitWeeks(const std::vector<std::pair<int, HistoryRecord>>& changed)
{
    for (const auto& [week, r] : changed)
        m_weeks.StoreWeek(week, r);
    setRefreshNeeded(); // kept in memory even when the files could not take them
    return SaveSchedule();
}

void CObDoc::discardWeeks()
{
    // Both files are reread together because storing an event also changes the weeks.
    LoadHistory();
    LoadEvents();
    setRefreshNeeded();
}

void CObDoc::LoadUnavailable()
{
    m_unavailable.reset(m_cap.unavailable);
    m_unavailable.load(readFile(DataFileName(str::kBlackoutFile)), m_currentWeek);
}

// Changes memory only; SaveUnavailable puts it on disk. A full table is reported here, so callers
// need not report it again.
bool CObDoc::AddUnavailable(int brother, int week)
{
    if (m_unavailable.AddUnavailable(brother, week, m_currentWeek))
        return true;
    refuseFull(1, 0);
    return false;
}

bool CObDoc::SaveUnavailable()
{
    if (!m_unavailable.needsSave())
        return true;
    if (!saveFile(DataFileName(str::kBlackoutFile), m_unavailable.serialize()))
        return false; // the changed mark stays set
    m_unavailable.clearChanged();
    return true;
}

bool CObDoc::commitAvailability(int brother, const std::vector<int>& freed, const std::vector<int>& marked)
{
    // Weeks are freed first so that their places can serve the marked ones when the table is
    // nearly full.
    for (const int week : freed)
        m_unavailable.RemoveUnavailable(brother, week);
    bool stored = true;
    for (const int week : marked)
        if (!AddUnavailable(brother, week)) {
            stored = false; // the full table has been reported
            break;
        }
    // The save stands first in the expression, so weeks freed or marked before the table filled up
    // still go to the file, though the result is false.
    return SaveUnavailable() && stored;
}

void CObDoc::LoadWishList()
{
    m_wish = recordAt<WishRecord>(readFile(DataFileName(str::kWishFile)), 0);
}

bool CObDoc::SaveWishList()
{
    return saveFile(DataFileName(str::kWishFile), bytesOf(m_wish));
}

bool CObDoc::commitWishList(const WishRecord& wish)
{
    // The new list stays in memory even when the save fails.
    m_wish = wish;
    return SaveWishList();
}

int CObDoc::PriorityOf(int talk) const
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes one argument.
    return ::PriorityOf(m_wish, talk);
}

bool CObDoc::LoadEvents()
{
    m_events.reset(m_cap.events);
    m_events.load(readFile(DataFileName(str::kSpecialFile)));
    return true;
}

bool CObDoc::StoreEvent(const SpecialEventRecord& e)
{
    if (m_events.StoreEvent(e, m_weeks))
        return true;
    refuseFull(1, 0);
    return false;
}

bool CObDoc::SaveEvents()
{
    return saveFile(DataFileName(str::kSpecialFile), m_events.serialize());
}
