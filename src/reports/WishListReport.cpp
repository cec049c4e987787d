/*
 * Draws the wish list as page bands stacked down one tall surface, each with its caption, column
 * heads and share of the lines. Columns follow from the target's resolution and line height from
 * its measured text font, so both scale together. The wish rules split the lines into pages; only
 * positions are worked out here.
 */
#include "reports/WishListReport.h"

#include "rules/WishListRules.h"
#include "store/CObDoc.h"
#include "store/Settings.h"

#include <algorithm>
#include <cstdlib>

int DrawWishList(Surface& target, const ReportContext& context, const WishRecord& wishes)
{
    const CObDoc& doc = context.doc;
    PageLayout layout;
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    const int x = layout.dpiX, left = layout.leftX;
    // At 100 dots per inch the title starts 33, the priority 525 and the last column 640 dots
    // right of `left`.
    const int priorityX = left + x * 21 / 4, lastX = left + x * 13 / 2 - x / 10, titleX = left + x / 3;
    const int right = kPageWidthTenths * x / 10, gap = x / 20;
    // A tenth more than the larger of the text and a sixth of an inch: 40 lines and the header fit
    // on a letter page.
    selectFont(target, context, report_font::kText);
    const int base = std::max(std::abs(target.measure("X").height), layout.dpiY / 6);
    // With text 15 high at 96 dpi, base is 16 and a line takes 17 rows.
    const int lineHeight = base + base / 10;

    const wish::PrintHeads heads = wish::printHeads();
    const auto pages = wish::printPages(wish::printLines(context.doc, wishes));
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Dividing before multiplying by the resolution gives whole inches, which match the bands
        // printReportPages cuts only while the page height is a whole number of inches.
        const int top = static_cast<int>(p) * kPageHeightTenths / 10 * layout.dpiY + layout.topMargin;
        const auto line = [&](int n) { return top + n * lineHeight; };
        // Each text ends before the next column, the last one before the band's edge.
        const auto put = [&](int from, int y, const std::string& s, int end) {
            target.drawText(from, y, fitText(target, s, end - gap - from), HAlign::Left, VAlign::Top);
        };
        selectFont(target, context, report_font::kLegend);
        // `put` takes `gap` off again, so the text may run right up to `right`.
        put(left, top, wish::kPrintCaption, right + gap);
        selectFont(target, context, report_font::kText);
        put(left, line(2), heads.talk, priorityX);
        put(priorityX, line(2), heads.priority, lastX);
        put(lastX, line(2), heads.last, right + gap);
        int n = 3;
        for (const wish::PrintLine& entry : pages[p]) {
            const int y = line(n++);
            put(left, y, entry.number, titleX);
            put(titleX, y, entry.title, priorityX);
            put(priorityX, y, entry.priority, lastX);
            put(lastX, y, entry.last, right + gap);
        }
    }
    return static_cast<int>(pages.size());
}
