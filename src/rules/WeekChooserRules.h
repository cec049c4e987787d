#pragma once
// What the week chooser shows in each of its modes: its week lines, count lines and default
// selections, and its caption. Qt-free; the dialog only puts these into its lists.
#include <string>

class CObDoc;

enum class WeekChooserMode
{
    Default = 0,  // the schedule report and the text export
    CallList = 1, // the speaker call list
    Chart = 11,   // the local talk chart
    Calendar = 2, // the program's own: the calendar export, on the schedule report's weeks
};

struct WeekChooserLayout
{
    int weekLines = 0;       // lines of the first-week list
    int firstWeekIndex = 0;  // week index of week line 0
    int countLines = 0;      // lines "1" .. "countLines" of the count list
    int defaultWeekLine = 0; // selected week line
    int weekTopLine = 0;     // first visible week line
    int defaultCountLine = 0;
    int countTopLine = 0;      // first visible count line
    bool exportButton = false; // the schedule text export: the schedule report's chooser only
};

// The first i in 1..20 whose week (index current week number + i) has neither an incoming speaker
// nor a special event; 1 when all twenty are planned. A line index of the count list.
int DefaultWeekCount(const CObDoc& doc);
// Every default of `mode`. The default count line always lies inside the count list.
WeekChooserLayout weekChooserLayout(const CObDoc& doc, WeekChooserMode mode);
// The text of week line `line`: the meeting date of its week with the year and a short month.
std::string weekChooserLine(CObDoc& doc, const WeekChooserLayout& layout, int line);
// "<count> Semèn Kòmanse <date>" for the chosen first week index and count.
std::string weekChooserCaption(CObDoc& doc, int weekIndex, int count);
