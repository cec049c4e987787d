/*
 * Turns a run of weeks into rows of six texts and draws them on a ruled grid, one page band after
 * another. Each row is built from the week's record, the speaker's own record and its extension,
 * just before it is drawn. The grid's column lines serve both the ruling and the placing and
 * cutting of texts. On each page the title comes first, because it sets the row position from
 * which the rows then count down.
 */
#include "reports/LocalTalkChartReport.h"

#include "reports/ReportGrid.h"
#include "rules/BrotherRules.h"
#include "rules/WeekLines.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>

namespace {

constexpr int kRowsPerPage = 36;
constexpr std::size_t kNoteLength = 20;
constexpr char kPrivateMark = '!'; // a remark the coordinator keeps to himself
const std::string kSpecialIndent = "    ";

// The remark as the chart may print it.
std::string printableRemark(const std::string& remark)
{
    // The trimmed copy serves the tests alone, so blanks before the mark do not let a private
    // remark through. The text returned is cut from the remark as stored, and its leading blanks
    // count towards the 20.
    const std::string trimmed = trimBlanks(remark);
    if (trimmed.empty() || trimmed.front() == kPrivateMark)
        return {};
    return remark.substr(0, kNoteLength);
}

} // namespace

ChartRow chartRow(CObDoc& doc, int weekIndex)
{
    const HistoryRecord r = doc.weeks().WeekRecord(weekIndex);
    ChartRow row;
    row.week = doc.calendar().FormatWeek(weekIndex + 1, kShortMonth | kWithYear, 0);
    if (r.talk != 0)
        row.talk = std::to_string(r.talk);
    // The label of a special week is a first choice for the speaker cell; a visiting speaker
    // entered for the same week replaces it.
    if (r.flags & week_flags::kEventKinds)
        row.speaker = kSpecialIndent + specialWeekLabel(r.flags);
    // Both records start zeroed because the note below reads the extension even when the week has
    // no speaker or his record is not found.
    BrotherRecord brother = zeroRecord<BrotherRecord>();
    BrotherExtRecord ext = zeroRecord<BrotherExtRecord>();
    if (r.incoming != 0) {
        row.speaker = doc.BrotherNameById(r.incoming, false);
        row.congregation = doc.CongNameById(r.cong, false);
        if (const auto at = doc.FindBrother(r.incoming); at && doc.ReadBrother(*at, brother)) {
            doc.ReadExt(brother.ext, brother.id, ext);
            const contact::ContactLines lines = contact::contactLines(brother, ext, contact::Whose::Speaker);
            if (!lines.phones.empty())
                row.phone = lines.phones.front();
        }
    }
    // With current week 10, indexes up to 8 are past and 9 is the current week. A past week shows
    // the remark or nothing, never the state of the request; from the current week on, confirmed
    // wins over requested.
    if (weekIndex < doc.currentWeek() - 1)
        row.note = printableRemark(getText(ext.remarks));
    else if (r.confirmed != 0)
        row.note = LoadString(str::kConfirmed);
    else if (r.requested != 0)
        row.note = LoadString(str::kRequested);
    return row;
}

int DrawLocalTalkChart(Surface& target, const ReportContext& context, int firstWeek, int weeks)
{
    CObDoc& doc = context.doc;
    PageLayout layout;
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    const int x = layout.dpiX, y = layout.dpiY, lm = layout.leftMargin, d = knownDpiY(target, context);
    const int r = y / 4, gap = x / 20;
    // The title sets row Y to four of these rows, so the height must be known before the first
    // page is drawn.
    layout.rowHeight = r;
    const int count = std::clamp(weeks, 0, kMostChartWeeks);
    // Rounded up: 36 weeks take one page, 37 take two, and no weeks still give one page with title
    // and headings.
    const int pages = std::max(1, (count + kRowsPerPage - 1) / kRowsPerPage);
    const int textColour = context.fonts.fonts[report_font::kText].rgb;

    ReportGrid grid;
    grid.left = lm;
    grid.rowHeight = r;
    int line = lm + x - x / 6;
    // Running sums, with the first width 0 because the line already stands at the end of the week
    // column. At 96 dots per inch the lines fall 80, 128, 320, 512, 608 and 736 pixels right of
    // the margin.
    for (int width : {0, x / 2, 2 * x, 2 * x, x, x + x / 3})
        grid.columnLines.push_back(line += width);
    const auto& lines = grid.columnLines;
    // Headings: week, talk, speaker, congregation, phone, note.
    const int headings[] = {str::kWeek,         str::kTalkColumn,  str::kSpeaker,
                            str::kCongregation, str::kPhoneColumn, str::kNoteColumn};

    for (int page = 0; page < pages; ++page) {
        layout.pageTop = page * kPageHeightTenths / 10 * y;
        drawPageTitle(target, layout, context, LoadString(str::kLocalTalkChartTitle));
        const int first = page * kRowsPerPage;
        grid.top = layout.titleY + layout.pageTop + y / 2;
        // The last page is ruled for the weeks left: of 50 weeks, the second page gets 14 rows.
        grid.rows = std::min(kRowsPerPage, count - first);
        drawGrid(target, grid);

        selectFont(target, context, report_font::kLegend);
        target.setTextColor(kBlack);
        for (int c = 0; c < 6; ++c) {
            // A cell starts at the line that closes the column before it; the week column has none
            // and starts from the margin.
            const int at = c == 0 ? lm + x / 10 : lines[c - 1] + (c == 1 ? x / 20 : x / 10);
            target.drawText(at, grid.top, fitText(target, LoadString(headings[c]), lines[c] - at),
                            HAlign::Left, VAlign::Bottom);
        }

        selectFont(target, context, report_font::kFixed);
        // The rows use the fixed font but the colour of the text font, so this must follow the
        // font selection, which sets a colour too.
        target.setTextColor(textColour);
        for (int w = firstWeek + first; w < firstWeek + std::min(count, first + kRowsPerPage); ++w) {
            // Bottom edge of the row's text. At 96 dots per inch the first row gives 96 - (32 - 4)
            // = 68 below the body top, while the grid starts at 48 and a row is 24 high, so the
            // text ends 4 above the row's end.
            const int b = layout.bodyTopY + layout.pageTop + layout.rowY - (d / 3 - d / 20);
            const ChartRow row = chartRow(doc, w);
            const std::string* cells[] = {&row.week,         &row.talk,  &row.speaker,
                                          &row.congregation, &row.phone, &row.note};
            for (int c = 0; c < 6; ++c) {
                const int at = c == 0 ? lm + x / 20 : lines[c - 1] + lm;
                target.drawText(at, b, fitText(target, *cells[c], lines[c] - gap / 2 - at), HAlign::Left,
                                VAlign::Bottom);
            }
            layout.rowY += r;
        }
    }
    return pages;
}
