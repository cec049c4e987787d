/*
 * Computes the sizes and default selections of the week chooser's two lists per mode, and the
 * texts for its lines and caption. Week indexes count from 0 and week numbers from 1, so current
 * week c has index c - 1.
 */
#include "rules/WeekChooserRules.h"

#include "store/CObDoc.h"
#include "store/StringTable.h"

#include <algorithm>

namespace {

constexpr int kPlannedLookAhead = 20;

bool planned(const HistoryRecord& r)
{
    return r.incoming != 0 || (r.flags & week_flags::kEventKinds) != 0;
}

} // namespace

int DefaultWeekCount(const CObDoc& doc)
{
    const int c = doc.currentWeek();
    for (int i = 1; i <= kPlannedLookAhead; ++i)
        if (!planned(doc.weeks().WeekRecord(c + i)))
            return i;
    return 1;
}

WeekChooserLayout weekChooserLayout(const CObDoc& doc, WeekChooserMode mode)
{
    const int c = doc.currentWeek();
    WeekChooserLayout l;
    switch (mode) {
    case WeekChooserMode::Chart:
        l.weekLines = c + 26;
        l.firstWeekIndex = 0;
        l.countLines = 144;
        l.defaultWeekLine = std::max(c - 1, 0);
        l.weekTopLine = std::max(c - 8, 0);
        l.defaultCountLine = 35; // 36 weeks
        l.countTopLine = 28;
        return l;
    case WeekChooserMode::CallList:
        l.weekLines = 39;
        l.countLines = 18;
        break;
    case WeekChooserMode::Default:
    case WeekChooserMode::Calendar:
        l.weekLines = 26;
        l.countLines = 52;
        l.exportButton = mode == WeekChooserMode::Default;
        break;
    }
    l.firstWeekIndex = c - 5;
    l.defaultWeekLine = 4; // the current week
    l.weekTopLine = 4;
    // A default beyond the call list's 18 lines would leave the list without a selection and a
    // count of 0: its last line is taken instead.
    l.defaultCountLine = std::min(DefaultWeekCount(doc), l.countLines - 1);
    return l;
}

std::string weekChooserLine(CObDoc& doc, const WeekChooserLayout& layout, int line)
{
    return doc.calendar().FormatWeek(layout.firstWeekIndex + line + 1, kShortMonth | kWithYear, 0);
}

std::string weekChooserCaption(CObDoc& doc, int weekIndex, int count)
{
    const std::string date = doc.calendar().FormatWeek(weekIndex + 1, kWithYear, 0);
    // Only the low byte is shown, enough for the longest count list of 144 lines.
    return std::to_string(count & 0xFF) + " " + FormatString(str::kWeekStarting, date);
}
