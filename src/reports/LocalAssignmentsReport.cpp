/*
 * Gathers one brother's duties week by week and draws them as a paged list. The weeks are
 * collected first, each holding at most one home line and a line per talk given elsewhere. The
 * drawing then walks them in order, keeping its position in the layout's row Y, which counts from
 * the top of the page body, while page top shifts everything to the current 11-inch band. Empty
 * fields draw nothing, so a line needs no test for each column.
 */
#include "reports/LocalAssignmentsReport.h"

#include "reports/ListLines.h"
#include "rules/ScheduleQueries.h"
#include "rules/WeekPageRules.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"

#include <algorithm>

namespace local_assignments {

namespace {

std::string talkText(const CObDoc& doc, int talk)
{
    return LoadString(str::kTalk) + " " + talkNumberText(doc, talk);
}

std::string inText(const std::string& where)
{
    return LoadString(str::kInWord) + " " + where;
}

} // namespace

std::vector<Week> weeks(CObDoc& doc, int brother)
{
    std::vector<Week> out;
    // Id 0 marks an empty slot in the week records, so looking for brother 0 would match every
    // unfilled duty.
    if (doc.localCongregation() == 0 || brother == 0)
        return out;
    // The current week counts from 1 and week indexes from 0: current week 10 starts the search at
    // index 9. The calendar takes the number counted from 1, hence the w + 1 further down.
    const int first = doc.currentWeek() - 1;
    for (int w = first; w < first + kWeeksLooked && static_cast<int>(out.size()) < kWeeksShown; ++w) {
        // This test alone decides whether a week is listed. A week whose duty is none of those
        // copied below still enters the list, without a date or lines, and counts towards the
        // limit of weeks shown.
        if (ConflictRole(doc, brother, w, duty::kNone) == duty::kNone)
            continue;
        const HistoryRecord r = doc.weeks().WeekRecord(w);
        Week week;
        week.weekIndex = w;
        week.chairman = r.chairman == brother;
        week.reader = r.reader == brother;
        if (r.incoming == brother) {
            week.talk = talkText(doc, r.talk);
            week.where = inText(doc.CongNameById(doc.localCongregation(), false));
        }
        // The date doubles as the sign that there is a home line. A week with talks elsewhere
        // alone leaves it empty, and the drawing then gives the home line no row.
        if (week.chairman || week.reader || r.incoming == brother)
            week.date = doc.calendar().FormatWeek(w + 1, kShortMonth | kWithYear, 0);
        for (int k = 0; k < kOutgoingSlots; ++k) {
            if (r.outSpeaker[k] != brother)
                continue;
            OutgoingLine line;
            const int cong = r.outCong[k];
            line.date = dateAtHall(doc, w, cong);
            // Without a known meeting time the whole bracket is left out, the differing weekday
            // included; the date above is still that of the other congregation's meeting day.
            if (const std::string time = doc.CongMeetingTime(cong, w); !time.empty())
                line.time = "( " + time + otherWeekday(doc, w, cong) + " )";
            line.talk = talkText(doc, r.outTalk[k]);
            line.where = inText(doc.CongNameById(cong, false));
            week.outgoing.push_back(std::move(line));
        }
        out.push_back(std::move(week));
    }
    return out;
}

std::string title(const CObDoc& doc, int brother)
{
    return doc.BrotherNameById(brother, false) + " - " + " " + LoadString(str::kAssignments);
}

} // namespace local_assignments

int DrawLocalAssignments(Surface& target, const ReportContext& context, int brother)
{
    CObDoc& doc = context.doc;
    if (doc.localCongregation() == 0)
        return 1;
    PageLayout layout;
    // The metrics come first, because Layout works from the resolution and body top they fill in.
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    const int x = layout.dpiX, l = layout.leftX, r = layout.dpiY / 5;
    layout.rowHeight = r;
    // The right edge is that of the page, not moved by the left margin as the columns are. At 96
    // dots per inch it is 768 and the place ends at l + 720, so with a margin above 48 the page
    // edge becomes the limit.
    const int gap = x / 20, right = kPageWidthTenths * x / 10;
    const int dutyX = l + x + x / 4, readerX = l + 3 * x - x / 2, talkX = l + 4 * x,
              whereRight = l + 8 * x - x / 2;
    // The band's last pixel a line may reach; a week that does not fit opens the next page.
    const int bottom = kPageHeightTenths * layout.dpiY / 10 - layout.topMargin;
    const std::string title = local_assignments::title(doc, brother);

    int pages = 1;
    drawPageTitle(target, layout, context, title);
    // The title leaves row Y at four rows; this list starts one row below the body top instead.
    layout.rowY = r;
    selectFont(target, context, report_font::kSpeaker);
    // The talk and where it is given on one line: the talk whole, the place cut before it.
    const auto talkLine = [&](int y, const std::string& talk, const std::string& where) {
        const int width = putBetween(target, talkX, right, y, talk, HAlign::Left);
        putBetween(target, talkX + width + gap, std::min(whereRight, right), y, where, HAlign::Right);
    };
    for (const local_assignments::Week& week : local_assignments::weeks(doc, brother)) {
        const int lines = (week.date.empty() ? 0 : 1) + static_cast<int>(week.outgoing.size());
        // A week without any line still takes one row, matching the advance at the end of the
        // loop.
        const int height = std::max(lines, 1) * r;
        // Row Y still at its starting value means that nothing is on this page yet. The week is
        // then drawn here even if it is too tall, since a new page would give it no more room.
        if (layout.rowY > r && layout.bodyTopY + layout.rowY + height > bottom) {
            // The count is used before it grows: with one page so far, the new band starts at 1 *
            // 110 / 10 = 11 inches and the count becomes 2.
            layout.pageTop = pages++ * kPageHeightTenths / 10 * layout.dpiY;
            drawPageTitle(target, layout, context, title);
            layout.rowY = r;
            // Drawing the title changed the font, and the cutting of texts measures in the current
            // one.
            selectFont(target, context, report_font::kSpeaker);
        }
        const int y = layout.bodyTopY + layout.pageTop + layout.rowY;
        int offset = 0;
        if (!week.date.empty()) {
            putBetween(target, l + x / 10, dutyX - gap, y, week.date, HAlign::Left);
            // The chairman's caption may run up to the talk column, but stops before the reader
            // column when he is also the reader.
            if (week.chairman)
                putBetween(target, dutyX, (week.reader ? readerX : talkX) - gap, y,
                           LoadString(str::kDutyBase + duty::kChairman), HAlign::Left);
            if (week.reader)
                putBetween(target, readerX, talkX - gap, y, LoadString(str::kDutyBase + duty::kReader),
                           HAlign::Left);
            talkLine(y, week.talk, week.where);
            offset = r;
        }
        for (const local_assignments::OutgoingLine& line : week.outgoing) {
            putBetween(target, l + x / 10, dutyX - gap, y + offset, line.date, HAlign::Left);
            putBetween(target, dutyX, talkX - gap, y + offset, line.time, HAlign::Left);
            talkLine(y + offset, line.talk, line.where);
            offset += r;
        }
        // Half a row separates the weeks. With rows of 19 pixels, a home line and two outgoing
        // lines advance by 57 + 9 = 66.
        layout.rowY += (offset == 0 ? r : offset) + r / 2;
    }
    return pages;
}
