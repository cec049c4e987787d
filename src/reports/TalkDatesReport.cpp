/*
 * Finds when talks were last delivered and prints the result as a ruled, paged grid. talkDateTable
 * first fixes how many talks and which years are covered, then walks the stored weeks backwards,
 * packing a week number and a repeat flag into a cell per talk and year. DrawTalkDates takes the
 * dates from that table without scanning the weeks again, but reads titles, talk numbers and the
 * current week from the document as it stands when drawing. Week records are indexed one below the
 * week numbers kept in the cells.
 */
#include "reports/TalkDatesReport.h"

#include "reports/ReportGrid.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>

namespace {

constexpr int kRowsPerPage = 36;
constexpr std::size_t kTitleCut = 55;
constexpr int kFirstTitleCheck = 150; // talks below this one are always listed
constexpr int kLookAhead = 69;        // weeks after the current one that may be planned already

// The index of the first blank title doubles as the count: a blank at index 160 means talks 1 to
// 160 are listed. A table of 150 records or fewer skips the loop and is listed whole.
int listedTalks(const CObDoc& doc)
{
    const auto& talks = doc.talks();
    const int last = std::min<int>(TalkDateTable::kTalks, static_cast<int>(talks.size()));
    for (int i = kFirstTitleCheck; i < last; ++i)
        if (isBlank(getText(talks[i].title)))
            return i;
    return last;
}

// The latest week from the current one to kLookAhead weeks on with a talk and a speaker.
int referenceWeek(const CObDoc& doc)
{
    const int current = doc.currentWeek() - 1;
    // Searching from the far end makes the first hit the latest planned week. With currentWeek()
    // at 1000, records 1068 down to 1000 are tried.
    for (int w = current + kLookAhead; w > current; --w) {
        const HistoryRecord& r = doc.weeks().WeekRecord(w);
        if (r.talk != 0 && r.incoming != 0)
            return w;
    }
    return current;
}

std::string talkNumber(const CObDoc& doc, int talk)
{
    if (talk < 1 || talk > static_cast<int>(doc.talks().size()))
        return {};
    return getText(doc.talks()[talk - 1].number);
}

} // namespace

TalkDateTable talkDateTable(const CObDoc& doc)
{
    TalkDateTable table;
    table.talks = listedTalks(doc);
    const int reference = referenceWeek(doc);
    table.lastYear = doc.calendar().MeetingYearOfWeek(reference);
    const int firstYear = table.lastYear - (TalkDateTable::kYears - 1);
    // One pass from the reference week back: the first delivery met in a year is its latest.
    const WeekWindow& weeks = doc.weeks();
    const int base = weeks.base();
    // Keeps the walk inside the rows the window holds, as rows() is indexed by w - base. An empty
    // window leaves from below to, so the loop does not run.
    const int from = std::min(reference, base + weeks.rowCount() - 1), to = std::max(1, base);
    for (int w = from; w >= to; --w) {
        const HistoryRecord& r = weeks.rows()[w - base];
        if (r.talk == 0 || r.talk > table.talks)
            continue;
        const int year = doc.calendar().MeetingYearOfWeek(w) - firstYear;
        if (year < 0 || year >= TalkDateTable::kYears)
            continue;
        // Storing w + 1 keeps 0 free for "not delivered". Records 900 and 880 in one year first
        // give 901, then 901 | 65536 = 66437: the later week stays and the older one just sets the
        // flag.
        std::uint32_t& cell = table.cells[r.talk - 1][year];
        if (cell == 0)
            cell = static_cast<std::uint32_t>(w + 1);
        else
            cell |= TalkDateTable::kAgain;
    }
    return table;
}

std::pair<std::string, std::string> splitTalkTitle(const std::string& title)
{
    if (title.size() <= kTitleCut)
        return {title, {}};
    const std::size_t space = title.find_last_of(' ', kTitleCut - 1);
    // A space at position 0 would leave the first line empty, so that title is cut at 55 too. With
    // the last usable space at 50, a title of 60 characters splits into 50 and 10.
    const std::size_t at = space == std::string::npos || space == 0 ? kTitleCut : space;
    return {title.substr(0, at), title.substr(at)};
}

int DrawTalkDates(Surface& target, const ReportContext& context, const TalkDateTable& table)
{
    CObDoc& doc = context.doc;
    PageLayout layout;
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    const int x = layout.dpiX, y = layout.dpiY, lm = layout.leftMargin, d = knownDpiY(target, context);
    const int r = y / 4;
    layout.rowHeight = r;
    const int talks = std::clamp(table.talks, 0, TalkDateTable::kTalks);
    // Rounds up: 160 talks give (160 + 35) / 36 = 5 pages, the last with 16 rows.
    const int pages = std::max(1, (talks + kRowsPerPage - 1) / kRowsPerPage);
    const int textColour = context.fonts.fonts[report_font::kText].rgb;
    const int currentWeek = doc.currentWeek();
    const int gap = x / 20;

    ReportGrid grid;
    grid.left = lm + 4 * x + x / 10;
    grid.rowHeight = r;
    for (int c = 1; c <= TalkDateTable::kYears; ++c)
        grid.columnLines.push_back(grid.left + c * (x / 10 + x / 2));
    // columnLines holds right edges, so column c starts at line c - 1 and column 0 at the grid's
    // own left edge.
    const auto columnLeft = [&](int c) { return c == 0 ? grid.left : grid.columnLines[c - 1]; };
    const FontSpec fixed = scaledFont(context.fonts.fonts[report_font::kFixed], target, context);
    FontSpec later = fixed;
    later.italic = true;

    for (int page = 0; page < pages; ++page) {
        layout.pageTop = page * kPageHeightTenths / 10 * y;
        drawPageTitle(target, layout, context, LoadString(str::kTalkDatesTitle));
        const int first = page * kRowsPerPage;
        grid.top = layout.titleY + layout.pageTop + y / 2;
        grid.rows = std::min(kRowsPerPage, talks - first);
        drawGrid(target, grid);

        selectFont(target, context, report_font::kSpeaker);
        target.setTextColor(kBlack);
        for (int c = 0; c < TalkDateTable::kYears; ++c)
            target.drawText(columnLeft(c) + x / 10, grid.top,
                            std::to_string(table.lastYear - (TalkDateTable::kYears - 1) + c), HAlign::Left,
                            VAlign::Bottom);

        for (int talk = first + 1; talk <= std::min(talks, first + kRowsPerPage); ++talk) {
            const int b = layout.bodyTopY + layout.pageTop + layout.rowY - (d / 3 - d / 20);
            selectFont(target, context, report_font::kText);
            target.drawText(lm, b, fitText(target, talkNumber(doc, talk), x / 3 - gap / 2), HAlign::Left,
                            VAlign::Bottom);
            target.setFont(fixed);
            target.setTextColor(textColour);
            const auto [head, rest] = splitTalkTitle(doc.TalkText(talk));
            const int titleX = lm + x / 3, titleEnd = grid.left - gap;
            if (rest.empty()) {
                target.drawText(titleX, b, fitText(target, head, titleEnd - titleX), HAlign::Left,
                                VAlign::Bottom);
            } else {
                // The two lines sit a quarter row above and below the row's baseline. The second
                // is indented and its width shrinks to match, so it still ends before the grid.
                target.drawText(titleX, b - r / 4, fitText(target, head, titleEnd - titleX), HAlign::Left,
                                VAlign::Bottom);
                const int restX = titleX + x / 18;
                target.drawText(restX, b + r / 4, fitText(target, rest, titleEnd - restX), HAlign::Left,
                                VAlign::Bottom);
            }
            for (int c = 0; c < TalkDateTable::kYears; ++c) {
                const std::uint32_t cell = table.cells[talk - 1][c];
                const int week = static_cast<int>(cell & 0xFFFF);
                if (week == 0)
                    continue;
                const bool again = (cell & TalkDateTable::kAgain) != 0;
                std::string date = doc.calendar().FormatWeek(week, kShortMonth, 0);
                if (again)
                    date += "+";
                // The cell keeps the latest week, so a talk given earlier in the year and planned
                // again shows the planned date, in red italics with the plus.
                if (week >= currentWeek) {
                    target.setFont(later);
                    target.setTextColor(rgbOf(255, 0, 0));
                } else {
                    target.setFont(fixed);
                    target.setTextColor(textColour);
                }
                target.drawText(columnLeft(c) + (again ? x / 20 : x / 12), b, date, HAlign::Left,
                                VAlign::Bottom);
            }
            layout.rowY += r;
        }
    }
    return pages;
}
