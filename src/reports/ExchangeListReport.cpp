/*
 * Builds and draws the one-page list of talks exchanged between the local congregation and one
 * other. exchangeSheet walks kWeeks week records from the current week, turns the matching ones
 * into finished text lines and notes the meeting years they fall in, from which the two headings
 * take their meeting times. DrawExchangeList lays that sheet out without going back to the week
 * records; an empty title tells it that there is nothing to list. hasExchange applies the same two
 * tests to the same weeks and stops at the first match.
 */
#include "reports/ExchangeListReport.h"

#include "rules/TalkRules.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace exchange_list {

namespace {

bool incoming(const HistoryRecord& r, int congId)
{
    return r.cong == congId;
}

bool outgoing(const HistoryRecord& r, int congId)
{
    // A place matches by its congregation alone; whether a speaker is entered there is not looked
    // at.
    return std::find(std::begin(r.outCong), std::end(r.outCong), congId) != std::end(r.outCong);
}

// The meeting years of the first and the last week of one kind (incoming or outgoing).
struct Years
{
    // 0 means that no year has been noted yet; exchangeSheet tests for it to find a kind without
    // weeks.
    int first = 0, last = 0;
    // Relies on being called in week order: the latest call leaves the last year.
    void note(int year)
    {
        if (first == 0)
            first = year;
        last = year;
    }
};

// "<name> - <time>", and " (<time> <year>)" when the time of the last year is another one.
std::string heading(const CObDoc& doc, int congId, const Years& years)
{
    const std::string name = doc.CongNameById(congId, false);
    const std::string first = doc.CongMeetingTimeByParity(congId, years.first);
    const std::string last = doc.CongMeetingTimeByParity(congId, years.last);
    // Only the two end years are compared. Years 2030 and 2032 with the times 10:00 and 13:00 give
    // "Name - 10:00 (13:00 2032)"; a time that differs in 2031 alone does not show.
    std::string text = name + " - " + first;
    if (years.last != years.first && last != first)
        text += " (" + last + " " + std::to_string(years.last) + ")";
    return text;
}

std::string talkLine(const CObDoc& doc, int talk)
{
    return LoadString(str::kTalk) + " " + talk::numberText(doc, talk);
}

// The week's date at meeting weekday `dayCode` as a congregation record keeps it (0 is Sunday).
std::string dateAt(CObDoc& doc, int weekIndex, int dayCode)
{
    // FormatWeek counts weeks from 1 and takes day 0 as our own meeting day, so a record's 0 for
    // Sunday must go in as 7.
    return doc.calendar().FormatWeek(weekIndex + 1, kShortMonth | kWithYear, dayCode == 0 ? 7 : dayCode);
}

} // namespace

bool hasExchange(const CObDoc& doc, int congId)
{
    const int local = doc.localCongregation();
    // Id 0 is refused before the search because a record field holding 0 would equal it.
    if (local == 0 || congId == 0 || congId == local || !doc.FindCong(congId))
        return false;
    const int first = doc.currentWeek() - 1;
    for (int w = first; w < first + kWeeks; ++w) {
        const HistoryRecord& r = doc.weeks().WeekRecord(w);
        if (incoming(r, congId) || outgoing(r, congId))
            return true;
    }
    return false;
}

// An early return leaves the title empty, which DrawExchangeList relies on. Within a week the
// incoming line comes first and the outgoing ones follow in slot order.
Sheet exchangeSheet(CObDoc& doc, int congId)
{
    Sheet sheet;
    const int local = doc.localCongregation();
    const std::optional<int> index = doc.FindCong(congId);
    if (local == 0 || !index)
        return sheet;
    const std::string localName = doc.CongNameById(local, false);
    const std::string otherName = doc.CongNameById(congId, false);
    sheet.title = otherName + " - " + localName + " " + LoadString(str::kAssignments);
    const std::string toUs = LoadString(str::kInWord) + " " + localName;
    const std::string toThem = LoadString(str::kInWord) + " " + otherName;
    Years in, out;
    const int first = doc.currentWeek() - 1;
    for (int w = first; w < first + kWeeks; ++w) {
        const HistoryRecord r = doc.weeks().WeekRecord(w);
        const int year = doc.calendar().MeetingYearOfWeek(w);
        Week week{w, {}};
        if (incoming(r, congId)) {
            in.note(year);
            // At our own meeting day.
            week.lines.push_back({doc.calendar().FormatWeek(w + 1, kShortMonth | kWithYear, 0),
                                  doc.BrotherNameById(r.incoming, false), talkLine(doc, r.talk), toUs});
        }
        // Taken before the outgoing lines are added, while a line in the list can only be the
        // incoming one.
        const bool cameFromThem = !week.lines.empty();
        const int theirDay = doc.CongMeetingDayCode(*index, w);
        for (int slot = 0; slot < kOutgoingSlots; ++slot) {
            if (r.outCong[slot] != congId)
                continue;
            // On a Sunday the incoming line's date stands for both.
            const bool dated = !cameFromThem || theirDay != 0;
            week.lines.push_back({dated ? dateAt(doc, w, theirDay) : std::string(),
                                  doc.BrotherNameById(r.outSpeaker[slot], false),
                                  talkLine(doc, r.outTalk[slot]), toThem});
        }
        if (outgoing(r, congId))
            out.note(year);
        // Neighbours in sheet.weeks may lie many weeks apart; index keeps the real position.
        if (!week.lines.empty())
            sheet.weeks.push_back(std::move(week));
    }
    // Without any week of one kind the current week's year gives the time.
    const int now = doc.calendar().MeetingYearOfWeek(first);
    // Must run before heading(), which would otherwise ask for the meeting time of year 0.
    for (Years* years : {&in, &out})
        if (years->first == 0)
            years->first = years->last = now;
    // Visitors speak at our meeting time and our brothers at theirs, hence the incoming years for
    // our heading and the outgoing years for the other.
    sheet.localHeading = heading(doc, local, in);
    sheet.otherHeading = heading(doc, congId, out);
    return sheet;
}

} // namespace exchange_list

int DrawExchangeList(Surface& target, const ReportContext& context, int congId)
{
    CObDoc& doc = context.doc;
    const exchange_list::Sheet sheet = exchange_list::exchangeSheet(doc, congId);
    if (sheet.title.empty())
        return 1;
    PageLayout layout;
    layout.rowHeight = target.dpiY() / 4;
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    drawPageTitle(target, layout, context, sheet.title);
    const int x = layout.dpiX, y = layout.dpiY, l = layout.leftX, t = layout.bodyTopY, r = layout.rowHeight;
    const int gap = x / 20, right = l + 8 * x - x / 3;
    // `end` is where the next column starts, and the text is cut one gap short of it. A caller
    // whose text may run right up to a limit passes that limit plus gap.
    const auto put = [&](int from, int at, const std::string& s, int end) {
        target.drawText(from, at, fitText(target, s, end - gap - from), HAlign::Left, VAlign::Top);
    };

    selectFont(target, context, report_font::kSmall);
    const int localX = l + 4 * x - x / 6;
    put(l + x / 10, t + y / 9, sheet.otherHeading, localX);
    put(localX, t + y / 9, sheet.localHeading, std::min(right, kPageWidthTenths * x / 10) + gap);
    if (doc.options().barStyle != bar_style::kNone)
        target.drawLine(l, t + y / 3, right, t + y / 3);

    selectFont(target, context, report_font::kSpeaker);
    const int nameX = l + x + x / 3, talkX = l + 4 * x - x / 3;
    layout.rowY = 2 * r;
    for (const exchange_list::Week& week : sheet.weeks) {
        // Only rows beyond the second count against the limit. With y 300 and r 75, two-line weeks
        // start at 150, 300 and so on up to 2850, which makes 19. A four-line week at 2850 reaches
        // 3000 and ends the list, and the weeks after it are dropped as well, however short.
        const int extra = std::max<int>(0, static_cast<int>(week.lines.size()) - 2) * r;
        if (layout.rowY + extra >= 10 * y)
            break;
        int at = t + layout.rowY;
        for (const exchange_list::Line& line : week.lines) {
            put(l + x / 10, at, line.date, nameX);
            put(nameX, at, line.speaker, talkX);
            // "nan <name>" ends at the right edge and starts after the talk, cut when it must.
            const int talkEnd = talkX + std::abs(target.measure(line.talk).width) + gap;
            put(talkX, at, line.talk, right + gap);
            const std::string where = fitText(target, line.where, right - talkEnd - gap);
            target.drawText(right, at, where, HAlign::Right, VAlign::Top);
            at += r;
        }
        // Two rows a week; a week with a third line (two of ours going there) takes a row more.
        layout.rowY += std::max<int>(2, static_cast<int>(week.lines.size())) * r;
    }
    return 1;
}
