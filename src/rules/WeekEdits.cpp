/*
 * Holds edited copies of week records over the document's own, which stay untouched; reads prefer
 * the copy.
 */
#include "rules/WeekEdits.h"

#include "store/CObDoc.h"

#include <cstring>

const HistoryRecord& WeekEdits::WeekRecord(int weekIndex) const
{
    const auto it = m_copies.find(weekIndex);
    return it != m_copies.end() ? it->second : m_doc.weeks().WeekRecord(weekIndex);
}

// The first call copies the document's record; later calls return that copy with its edits.
HistoryRecord& WeekEdits::edit(int weekIndex)
{
    return m_copies.try_emplace(weekIndex, m_doc.weeks().WeekRecord(weekIndex)).first->second;
}

std::vector<std::pair<int, HistoryRecord>> WeekEdits::changedWeeks() const
{
    std::vector<std::pair<int, HistoryRecord>> changed;
    // A week edited back to its stored bytes is left out.
    for (const auto& [x, r] : m_copies)
        if (std::memcmp(&r, &m_doc.weeks().WeekRecord(x), sizeof r) != 0)
            changed.emplace_back(x, r);
    return changed;
}
