/*
 * Cuts a text to the gap between two columns and words the date and weekday of a talk given in
 * another congregation, for the list reports that call these functions.
 */
#include "reports/ListLines.h"

#include "reports/PageLayout.h"
#include "rules/CongRules.h"
#include "store/CObDoc.h"
#include "store/Calendar.h"

#include <cstdlib>

int putBetween(Surface& target, int left, int right, int y, const std::string& text, HAlign h)
{
    if (text.empty() || right <= left)
        return 0;
    const std::string shown = fitText(target, text, right - left);
    if (shown.empty())
        return 0;
    // With right alignment the anchor is the right column, so the text grows leftwards from there.
    target.drawText(h == HAlign::Right ? right : left, y, shown, h, VAlign::Top);
    return std::abs(target.measure(shown).width);
}

std::string dateAtHall(CObDoc& doc, int weekIndex, int cong)
{
    int code = 0;
    // The result is ignored: only codes 1 to 6 go on as they are, and 0 or anything else becomes
    // 7.
    doc.MeetingDayDiffers(cong, weekIndex, code);
    return doc.calendar().FormatWeek(weekIndex + 1, kShortMonth | kWithYear,
                                     code >= 1 && code <= 6 ? code : 7);
}

std::string otherWeekday(const CObDoc& doc, int weekIndex, int cong)
{
    int code = 0;
    if (!doc.MeetingDayDiffers(cong, weekIndex, code))
        return {};
    return " - " + cong::weekdayCaption(cong::weekdayIndexOfCode(static_cast<std::uint8_t>(code)));
}
