/*
 * Collects the talks that local brothers give elsewhere and draws them as two-line entries, 18 to
 * a page band. The entries are complete texts before drawing begins, so the page count comes from
 * the same list that is drawn. Each page then takes its slice of that list, and row Y restarts
 * after each title.
 */
#include "reports/OutgoingListReport.h"

#include "reports/ListLines.h"
#include "rules/WeekPageRules.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"

namespace outgoing_list {

std::vector<Entry> entries(CObDoc& doc)
{
    std::vector<Entry> out;
    const int first = doc.currentWeek() - 1;
    for (int w = first; w < first + kWeeks; ++w) {
        // Weeks outside the stored window are passed over before their record is asked for.
        if (!doc.weeks().inWindow(w))
            continue;
        const HistoryRecord& r = doc.weeks().WeekRecord(w);
        for (int k = 0; k < kOutgoingSlots; ++k) {
            // All three ids must be set; a slot filled in part, such as a talk with no speaker
            // yet, is not listed.
            if (r.outTalk[k] == 0 || r.outSpeaker[k] == 0 || r.outCong[k] == 0)
                continue;
            const int cong = r.outCong[k];
            out.push_back(
                {dateAtHall(doc, w, cong), doc.BrotherNameById(r.outSpeaker[k], false),
                 LoadString(str::kTalk) + " " + talkNumberText(doc, r.outTalk[k]),
                 doc.CongNameById(cong, false),
                 meetingLine(doc.CongMeetingTime(cong, w), otherWeekday(doc, w, cong), doc.languageCode())});
        }
    }
    return out;
}

int pageCount(int entries)
{
    // Rounds up: 18 entries give 35 / 18 = 1 page, 19 give 36 / 18 = 2.
    return entries <= 0 ? 1 : (entries + kEntriesPerPage - 1) / kEntriesPerPage;
}

std::string meetingLine(const std::string& time, const std::string& otherDay, const std::string& language)
{
    const bool french = language == "french";
    // For French, "19:00" with " - Samedi" becomes "(19:00 - Samedi)"; another language gets the
    // same without brackets. With neither time nor day the line stays empty and draws nothing.
    std::string line = french && !time.empty() ? "(" + time : time;
    line += otherDay;
    if (french && !line.empty())
        line += ")";
    return line;
}

} // namespace outgoing_list

int DrawOutgoingList(Surface& target, const ReportContext& context)
{
    CObDoc& doc = context.doc;
    PageLayout layout;
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    const int x = layout.dpiX, l = layout.leftX, r = layout.dpiY / 4;
    layout.rowHeight = r;
    const int gap = x / 20, right = kPageWidthTenths * x / 10;
    // At 96 dots per inch the columns stand 128, 352 and 480 pixels right of the left margin. Each
    // text is cut a small gap before the next column.
    const int nameX = l + x + x / 3, talkX = l + 4 * x - x / 3, whereX = l + 5 * x;
    const std::string title = LoadString(str::kOutgoingSpeakers);

    const std::vector<outgoing_list::Entry> entries = outgoing_list::entries(doc);
    const int pages = outgoing_list::pageCount(static_cast<int>(entries.size()));
    // An empty list still passes here once, which draws a page with the title alone.
    for (int p = 0; p < pages; ++p) {
        layout.pageTop = p * kPageHeightTenths / 10 * layout.dpiY;
        drawPageTitle(target, layout, context, title);
        // Replaces the four rows the title leaves, and the font is chosen again because the title
        // selected its own.
        layout.rowY = r;
        selectFont(target, context, report_font::kSpeaker);
        const std::size_t from = static_cast<std::size_t>(p) * outgoing_list::kEntriesPerPage;
        for (std::size_t i = from; i < entries.size() && i < from + outgoing_list::kEntriesPerPage; ++i) {
            const outgoing_list::Entry& e = entries[i];
            const int y = layout.bodyTopY + layout.pageTop + layout.rowY;
            putBetween(target, l + x / 10, nameX - gap, y, e.date, HAlign::Left);
            putBetween(target, nameX, talkX - gap, y, e.speaker, HAlign::Left);
            putBetween(target, talkX, whereX - gap, y, e.talk, HAlign::Left);
            putBetween(target, whereX, right, y, e.where, HAlign::Left);
            // The meeting line sits an eighth of a row higher than a full row below, which ties it
            // to its entry: 21 pixels down with rows of 24.
            putBetween(target, l + x / 2, right, y + r - r / 8, e.meeting, HAlign::Left);
            // Two rows an entry: at 96 dots per inch, 18 entries take 18 * 48 = 864 of the band's
            // 1056 pixels. A higher row or more entries a page must still fit, since nothing here
            // checks the bottom.
            layout.rowY += 2 * r;
        }
    }
    return pages;
}
