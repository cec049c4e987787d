#pragma once
// Lines of the read-only week pages: per week its label and the names its record holds, in
// tab-separated columns, with the "* " / "# " marks of the people. Qt-free; never shows a message.
#include "rules/ScheduleRules.h"

#include <cstdint>
#include <string>
#include <vector>

class CObDoc;

struct WeekLine
{
    std::string text;
    bool star = false;     // a person of the line is not available
    bool conflict = false; // a person of the line holds another duty that week
};

// The line of week `weekIndex` on `page` (not the special-events page).
WeekLine weekLine(CObDoc& doc, SheetPage page, int weekIndex);
// Tab stops of the page's list, in dialog units, and its column headings (Windows-1252).
std::vector<int> weekLineTabStops(SheetPage page);
std::vector<std::string> weekLineHeadings(SheetPage page);
// "Asanble", "Vizit Siveyan" or "Evènman Espesyal" for a special week, "" for an ordinary one.
std::string specialWeekLabel(std::uint16_t flags);
