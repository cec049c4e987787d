#pragma once
// What the availability dialog shows and stores, without a widget: its 52 week rows with the
// brother's marks, and the changes OK writes into the unavailable-weeks table. Qt-free.
#include <string>
#include <vector>

class CObDoc;

constexpr int kAvailabilityRows = 52;

struct AvailabilityRow
{
    int week;          // week number
    std::string label; // FormatWeek text, Windows-1252
    bool marked;       // unavailable in the table
};

// The weeks c .. c + 51 (c = the current week number) with brother id `brother`'s marks;
// brother 0 gives the rows without marks.
std::vector<AvailabilityRow> availabilityRows(CObDoc& doc, int brother);

// Stores the rows whose selection differs from their mark: removals first (they free slots
// for the additions), then additions in row order. Stops at the first addition the document
// refuses (it reports the full table) and returns false. The table is written (false, said once,
// when it could not be). The marks are updated to what the table holds afterwards. Brother 0
// stores nothing.
bool applyAvailability(CObDoc& doc, int brother, std::vector<AvailabilityRow>& rows,
                       const std::vector<bool>& selected);
