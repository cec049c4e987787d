#pragma once
// Rules of the schedule sheet that need no widget: which pages the sheet holds and where each
// "Pwograme" command opens it, the 26 weeks of the shared window, and the "* " / "# " marks of a
// person in a week. Qt-free; never shows a message.
#include "rules/CommandIds.h"
#include "rules/ScheduleQueries.h"
#include "store/Calendar.h"

#include <string>
#include <vector>

// How the pages' week lines write their dates: with the year, or the day and month alone.
constexpr unsigned kLineDate = kShortMonth | kWithYear;
constexpr unsigned kDateOnly = kShortMonth;

class CObDoc;

// The pages in their fixed order of addition.
enum class SheetPage
{
    Summary,
    LocalTalks,
    Chairman,
    Hospitality,
    Reader,
    Outgoing,
    Events
};

// The pages of a sheet: hospitality and reader pages only when their scheduling is on.
std::vector<SheetPage> sheetPages(bool hospitality, bool readers);
// Position of `page` in such a sheet, -1 when the sheet does not hold it.
int pagePosition(SheetPage page, bool hospitality, bool readers);
// The tab caption (Windows-1252).
std::string pageCaption(SheetPage page);
// Only the summary and special-events pages keep the tables when the sheet is cancelled.
bool pageDiscardsOnCancel(SheetPage page);

// The page a command opens the sheet on, -1 when `command` is no schedule command.
int startPageOfCommand(int command, bool hospitality, bool readers);
// The chairman command needs local brothers; hospitality and reader commands their scheduling.
bool scheduleCommandEnabled(int command, const CObDoc& doc);

constexpr int kShownWeeks = 26;
// Row r of every week list is week index firstShownWeek - 1 + r (week number firstShownWeek + r).
inline int weekIndexOfRow(int firstShownWeek, int row)
{
    return firstShownWeek - 1 + row;
}
// The row of a week index in the window, -1 outside it.
int rowOfWeekIndex(int firstShownWeek, int weekIndex);

// The mark of a person in a week: "* " when he is not available (this wins), "# " when he holds
// another duty than `excludedDuty` (ConflictRole). `conflict` is still reported under a star so
// that the legend shows.
struct PersonMark
{
    std::string prefix;
    bool star = false;
    bool conflict = false;
};
PersonMark personMark(const CObDoc& doc, int brother, int weekIndex, int excludedDuty);
