/*
 * Lays out the weeks from the current one as dates and readers in two columns. DrawReaderSchedule
 * sets up the page, asks readerRows which weeks share a row, and prints each week through one
 * lambda that takes the name from readerText. readerWeekCount looks 52 weeks ahead and counts
 * those with a reader. Week indexes start at zero here, so the current week is lowered by one and
 * raised again for the calendar.
 */
#include "reports/ReaderScheduleReport.h"

#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"

#include <algorithm>

namespace {

constexpr int kWeeksCounted = 52;
constexpr int kMostWeeks = 36; // what one page holds

} // namespace

std::optional<std::string> readerText(const CObDoc& doc, int weekIndex)
{
    using namespace week_flags;
    const HistoryRecord& r = doc.weeks().WeekRecord(weekIndex);
    // A reader on record wins over every event flag. The flags are then tried in this order, so a
    // week flagged both as assembly and as visit shows the assembly.
    if (r.reader != 0)
        return doc.BrotherNameById(r.reader, false);
    if (r.flags & kAssembly)
        return LoadString(str::kAssembly);
    if (r.flags & kOverseerVisit)
        return LoadString(str::kOverseerVisit);
    if ((r.flags & kOtherEvent) && !(r.flags & kKeepReader))
        return LoadString(str::kSpecialEvent);
    return std::nullopt;
}

int readerWeekCount(const CObDoc& doc)
{
    const int current = doc.currentWeek() - 1;
    int count = 0;
    for (int w = current; w < current + kWeeksCounted; ++w)
        if (doc.weeks().WeekRecord(w).reader != 0)
            ++count;
    return std::min(count, kMostWeeks);
}

std::vector<ReaderRow> readerRows(const CObDoc& doc, int count)
{
    const int n = std::clamp(count, 0, kMostWeeks), half = n / 2, current = doc.currentWeek() - 1;
    std::vector<ReaderRow> rows;
    for (int i = 0; i <= half; ++i) {
        const int right = current + half + i + 1;
        const bool last = i == half;
        // With a count of 10, half is 5: the left column runs from current to current + 5, the
        // right one from current + 6 to current + 11, and that last week appears only if it has a
        // text. A count of 0 still gives one row.
        rows.push_back({current + i, !last || readerText(doc, right) ? right : -1});
    }
    return rows;
}

int DrawReaderSchedule(Surface& target, const ReportContext& context, int count)
{
    CObDoc& doc = context.doc;
    PageLayout layout;
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    const int x = layout.dpiX, lm = layout.leftMargin, r = layout.dpiY / 4, gap = x / 20;
    const int right = kPageWidthTenths * x / 10;
    layout.rowHeight = r;
    layout.pageTop = 0;
    drawPageTitle(target, layout, context, LoadString(str::kReaderScheduleTitle));
    layout.rowY = r;
    selectFont(target, context, report_font::kSpeaker);
    target.setTextColor(kBlack);
    const auto week = [&](int weekIndex, int dateX, int nameX, int end, int y) {
        const std::string date = doc.calendar().FormatWeek(weekIndex + 1, kShortMonth | kWithYear, 0);
        target.drawText(dateX, y, fitText(target, date, nameX - gap - dateX), HAlign::Left, VAlign::Top);
        const std::string name = readerText(doc, weekIndex).value_or(std::string());
        target.drawText(nameX, y, fitText(target, name, end - gap - nameX), HAlign::Left, VAlign::Top);
    };
    for (const ReaderRow& row : readerRows(doc, count)) {
        const int y = layout.bodyTopY + layout.pageTop + layout.rowY;
        week(row.left, lm + x / 10, lm + x + x / 3, lm + 4 * x, y);
        if (row.right >= 0)
            week(row.right, lm + 4 * x, lm + 5 * x + x / 4, right, y);
        layout.rowY += 2 * r;
    }
    return 1;
}
