#pragma once
// The Watchtower reader schedule: the weeks from the current one in two columns, each week's date
// and its reader (or the event that takes the meeting), on one page. Qt-free; draws only through
// the Surface.
#include "reports/PageLayout.h"

#include <optional>
#include <string>
#include <vector>

class CObDoc;

// What the schedule shows as a week's reader: his name; without a reader the assembly, the circuit
// overseer's visit or another event that does not keep the reader; nothing for any other week.
std::optional<std::string> readerText(const CObDoc& doc, int weekIndex);
// The weeks with a reader among the 52 from the current one, at most 36: what the command keeps.
int readerWeekCount(const CObDoc& doc);

struct ReaderRow
{
    int left = 0;   // week index of the left column
    int right = -1; // of the right column, -1 when it stays empty
};
// The rows for `count` weeks with a reader: count / 2 + 1 of them, the left column from the current
// week on, the right one after it; the last row's right week only when it has a reader text.
std::vector<ReaderRow> readerRows(const CObDoc& doc, int count);

// Draws the schedule of `count` weeks with a reader and returns its one page.
int DrawReaderSchedule(Surface& target, const ReportContext& context, int count);
