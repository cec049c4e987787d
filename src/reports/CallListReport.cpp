/*
 * Gathers the visiting speakers of a run of weeks and draws them on one page. entries only
 * collects texts; DrawCallList places each entry on two lines and moves layout.rowY on. The phones
 * are drawn before the name and the e-mail before the congregation, because the measured width of
 * the right-hand text decides where its left neighbour must stop.
 */
#include "reports/CallListReport.h"

#include "reports/ListLines.h"
#include "rules/BrotherRules.h"
#include "rules/WeekPageRules.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"

#include <algorithm>

namespace call_list {

std::vector<Entry> entries(CObDoc& doc, int firstWeek, int weekCount)
{
    std::vector<Entry> out;
    // The limit counts entries, not weeks: a week skipped below uses up no place.
    for (int w = firstWeek; w < firstWeek + weekCount && static_cast<int>(out.size()) < kMaxEntries; ++w) {
        if (!doc.weeks().inWindow(w))
            continue;
        const HistoryRecord r = doc.weeks().WeekRecord(w);
        if (r.incoming == 0)
            continue;
        Entry e;
        e.date = doc.calendar().FormatWeek(w + 1, kShortMonth | kWithYear, 0);
        e.name = doc.BrotherNameById(r.incoming, false);
        e.talk = LoadString(str::kTalkColumn) + " " + talkNumberText(doc, r.talk);
        if (const auto index = doc.FindBrother(r.incoming)) {
            BrotherRecord b{};
            BrotherExtRecord ext{};
            brother::readBrother(doc, *index, b, ext);
            contact::ContactLines lines = contact::contactLines(b, ext, contact::Whose::Speaker);
            e.phones = std::move(lines.phones);
            e.email = std::move(lines.email);
            e.congregation = doc.CongNameById(doc.brothers()[*index].congregation, false);
        }
        out.push_back(std::move(e));
    }
    return out;
}

} // namespace call_list

int DrawCallList(Surface& target, const ReportContext& context, int firstWeek, int weekCount)
{
    CObDoc& doc = context.doc;
    PageLayout layout;
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    const int x = layout.dpiX, l = layout.leftX, r = layout.dpiY / 4;
    layout.rowHeight = r;
    const int gap = x / 20, right = kPageWidthTenths * x / 10;
    const int nameX = l + x + x / 3, lastPhone = l + 7 * x + x / 2, phoneStep = x + x / 5;
    const int talkX = l + x / 3, congX = l + x + x / 2;

    drawPageTitle(target, layout, context, LoadString(str::kCallList));
    layout.rowY = r;
    selectFont(target, context, report_font::kSpeaker);
    for (const call_list::Entry& e : call_list::entries(doc, firstWeek, weekCount)) {
        // At 300 dpi r is 75, so the second line lies 75 - 12 = 63 below the first and the next
        // entry starts 150 below this one.
        const int y1 = layout.bodyTopY + layout.pageTop + layout.rowY, y2 = y1 + r - r / 6;
        putBetween(target, l + x / 10, nameX - gap, y1, e.date, HAlign::Left);
        // The phones right-aligned a step apart, the last one at 7.5 inches; each keeps to its step
        // and the name ends before the first.
        const int count = static_cast<int>(e.phones.size());
        int nameEnd = std::min(lastPhone, right);
        for (int i = 0; i < count; ++i) {
            // At 100 dpi the step is 120: three phones end at l + 510, l + 630 and l + 750, a
            // single one at l + 750.
            const int at = lastPhone - (count - 1 - i) * phoneStep;
            const int width = putBetween(target, at - phoneStep + gap, at, y1, e.phones[i], HAlign::Right);
            // Only the leftmost phone bounds the name; without phones the name may run on to
            // nameEnd's starting value.
            if (i == 0 && width > 0)
                nameEnd = at - width;
        }
        putBetween(target, nameX, nameEnd - gap, y1, e.name, HAlign::Left);
        putBetween(target, talkX, congX - gap, y2, e.talk, HAlign::Left);
        // The address whole when it can be (up to 3 inches from its right end); the congregation
        // ends before it.
        const int mail = putBetween(target, lastPhone - 3 * x, lastPhone, y2, e.email, HAlign::Right);
        // Without an e-mail width to keep clear of, the congregation may run to the page's right
        // edge.
        putBetween(target, congX, (mail > 0 ? lastPhone - mail : right) - gap, y2, e.congregation,
                   HAlign::Left);
        // Half an inch an entry, so kMaxEntries of them take 9 inches; the loop has no page break
        // and relies on that limit.
        layout.rowY += 2 * r;
    }
    return 1;
}
