/*
 * Reads and writes the weeks in which a brother is unavailable, as a run of rows starting at the
 * current week. The rows are filled from the document, and a changed selection goes back as one
 * commit of freed and marked weeks.
 */
#include "rules/AvailabilityRules.h"

#include "store/CObDoc.h"

#include <algorithm>

std::vector<AvailabilityRow> availabilityRows(CObDoc& doc, int brother)
{
    const int c = doc.currentWeek();
    std::vector<AvailabilityRow> rows;
    rows.reserve(kAvailabilityRows);
    for (int i = 0; i < kAvailabilityRows; ++i)
        rows.push_back({c + i, doc.calendar().FormatWeek(c + i, kShortMonth | kWithYear, 0), false});
    if (brother == 0)
        return rows;
    // All of his weeks, not only the first 55 in table order: weeks further ahead must not
    // hide a marked week of these rows.
    std::vector<int> weeks;
    doc.UnavailableWeeks(brother, static_cast<int>(std::max<std::size_t>(doc.unavailable().capacity(), 1)),
                         weeks);
    // With current week 100, week 103 marks row 3; weeks outside the rows are skipped.
    for (int w : weeks)
        if (w >= c && w < c + kAvailabilityRows)
            rows[w - c].marked = true;
    return rows;
}

bool applyAvailability(CObDoc& doc, int brother, std::vector<AvailabilityRow>& rows,
                       const std::vector<bool>& selected)
{
    if (brother == 0)
        return true;
    const std::size_t n = std::min(rows.size(), selected.size());
    std::vector<int> freed, marked;
    // Only rows that differ from the selection are sent, so weeks beyond the rows stay untouched.
    for (std::size_t i = 0; i < n; ++i)
        if (rows[i].marked != selected[i])
            (selected[i] ? marked : freed).push_back(rows[i].week);
    const bool stored = doc.commitAvailability(brother, freed, marked);
    // Read back from the document, so the rows show what it holds even if the commit failed.
    for (AvailabilityRow& row : rows)
        row.marked = !doc.IsAvailable(brother, row.week);
    return stored;
}
