/*
 * Prints one entry for each congregation with its talk coordinator, on as many pages as that
 * takes. coordinatorEntries turns the records into plain texts first; DrawCoordinators then
 * prepares the layout and hands the entries one by one to a CoordinatorDrawing. Both work on the
 * same PageLayout: drawEntry moves rowY down, and the page loop reads it to decide on a break and
 * moves pageTop.
 */
#include "reports/CoordinatorsReport.h"

#include "rules/BrotherRules.h"
#include "store/CObDoc.h"
#include "store/RecordBytes.h"
#include "store/Settings.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdlib>

namespace coordinators {

std::vector<Entry> coordinatorEntries(CObDoc& doc)
{
    std::vector<Entry> entries;
    entries.reserve(doc.congs().size());
    for (const CongEntry& c : doc.congs()) {
        Entry e;
        e.congregation = getText(c.name);
        const auto index = c.talkCoordinator != 0 ? doc.FindBrother(c.talkCoordinator) : std::nullopt;
        BrotherRecord r = zeroRecord<BrotherRecord>();
        // No coordinator set, an id that is not found and a record that cannot be read all give
        // the same dash entry, so the congregation stays in the list.
        if (!index || doc.ReadBrother(*index, r) == 0) {
            e.coordinator = "  -";
            entries.push_back(std::move(e));
            continue;
        }
        e.coordinator = doc.BrotherName(*index, false);
        BrotherExtRecord ext;
        e.contact = doc.ReadExt(r.ext, r.id, ext);
        const contact::ContactLines lines = contact::contactLines(r, ext, contact::Whose::Speaker);
        e.phones = lines.phones;
        e.email = lines.email;
        e.address = contact::addressLines(r);
        entries.push_back(std::move(e));
    }
    return entries;
}

// At least a sixth of an inch, more when one of the two fonts is taller: at 300 dpi a height of 42
// gives 50, one of 58 gives 58. Leaves the Speaker font selected in the target.
int coordinatorRowHeight(Surface& target, const ReportContext& context)
{
    selectFont(target, context, report_font::kText);
    const int text = std::abs(target.measure("X").height);
    selectFont(target, context, report_font::kSpeaker);
    const int speaker = std::abs(target.measure("X").height);
    return std::max(target.dpiY() / 6, std::max(text, speaker));
}

} // namespace coordinators

namespace {

// Empty for a line that is not there, so callers can ask for a third phone without checking the
// count.
std::string placeOf(const std::vector<std::string>& lines, std::size_t i)
{
    return i < lines.size() ? lines[i] : std::string();
}

class CoordinatorDrawing
{
  public:
    // Needs a layout already filled in, since the gap is taken once from its dpiX. The target, the
    // context and the layout are held by reference and must outlive the drawing.
    CoordinatorDrawing(Surface& target, const ReportContext& context, PageLayout& layout)
        : m_target(target), m_context(context), m_layout(layout), m_knownDpi(knownDpiY(target, context)),
          m_gap(layout.dpiX / 20)
    {
        selectFont(target, context, report_font::kText);
        const int text = target.measure("X").height;
        selectFont(target, context, report_font::kSpeaker);
        m_barText = std::max(text, target.measure("X").height);
    }
    void drawEntry(const coordinators::Entry& e);

  private:
    void firstLine(const coordinators::Entry& e, int baseline);
    // `s` from x, cut so that it ends before `end`; right-aligned at x when `end` is 0.
    void put(int x, int y, const std::string& s, int end);
    int width(const std::string& s) { return std::abs(m_target.measure(s).width); }

    Surface& m_target;
    const ReportContext& m_context;
    PageLayout& m_layout;
    int m_knownDpi;
    int m_gap;
    int m_barText; // the larger text height of the Text and Speaker fonts
};

// An `end` of 0 is a signal, not a position. The gap comes off the room: at 100 dpi a text from l
// to l + 250 gets 245.
void CoordinatorDrawing::put(int x, int y, const std::string& s, int end)
{
    if (end == 0)
        m_target.drawText(x, y, s, HAlign::Right, VAlign::Bottom);
    else
        m_target.drawText(x, y, fitText(m_target, s, end - m_gap - x), HAlign::Left, VAlign::Bottom);
}

void CoordinatorDrawing::firstLine(const coordinators::Entry& e, int baseline)
{
    const GeneralSettings& options = m_context.doc.options();
    const int l = m_layout.leftX, x = m_layout.dpiX;
    const int style = effectiveBarStyle(options.barStyle, options.barColor);
    bool white = false;
    if (style != bar_style::kNone) {
        // Drawn before the texts, so that they lie over it. With a known dpi of 360 and a text
        // height of 40 it reaches from 44 above the baseline to 4 below.
        Rect bar = barSpan(m_layout, m_knownDpi, options.leftMargin);
        bar.top = baseline - m_knownDpi / 80 - m_barText;
        bar.bottom = baseline + m_knownDpi / 90;
        white = drawBar(m_target, bar, style, options.barColor);
    }
    selectFont(m_target, m_context, report_font::kSpeaker);
    // Without a bar `white` stays false and the Speaker font keeps its own colour.
    const int speakerColour = white ? kWhite : m_context.fonts.fonts[report_font::kSpeaker].rgb;
    m_target.setTextColor(speakerColour);
    const int congX = l + 2 * x + x / 2, phoneRight = l + 7 * x + x / 2;
    put(l, baseline, e.coordinator, congX);
    // The congregation's name is in the Text font but the Speaker font's colour; it ends before
    // the phone, which stays whole.
    selectFont(m_target, m_context, report_font::kText);
    m_target.setTextColor(speakerColour);
    const std::string phone = placeOf(e.phones, 0);
    // At 100 dpi a phone 80 wide ends this text's room at l + 670; less the gap of 5, the name has
    // 415 from l + 250.
    put(congX, baseline, e.congregation, phoneRight - (phone.empty() ? 0 : width(phone)));
    put(phoneRight, baseline, phone, 0);
}

void CoordinatorDrawing::drawEntry(const coordinators::Entry& e)
{
    const int l = m_layout.leftX, x = m_layout.dpiX, r = m_layout.rowHeight;
    // rowY marks the entry's second line; the first is drawn a quarter of an inch above it.
    const int y2 = m_layout.bodyTopY + m_layout.pageTop + m_layout.rowY, y3 = y2 + r;
    firstLine(e, y2 - m_knownDpi / 4);
    // Without contact data only the first line is drawn, yet the entry takes up the same height.
    if (e.contact) {
        selectFont(m_target, m_context, report_font::kText);
        const int phoneRight = l + 7 * x + x / 2, emailX = l + 3 * x;
        const std::string phone2 = placeOf(e.phones, 1), phone3 = placeOf(e.phones, 2);
        put(l + x / 10, y2, placeOf(e.address, 0), phoneRight - width(phone2));
        // An e-mail shares this line, so the address must stop where it begins; otherwise it may
        // run up to the third phone.
        put(l + x / 10, y3, placeOf(e.address, 1), e.email.empty() ? phoneRight - width(phone3) : emailX);
        put(phoneRight, y2, phone2, 0);
        put(phoneRight, y3, phone3, 0);
        put(emailX, y3, e.email, phoneRight - width(phone3));
    }
    // Both steps together make 4 rows: with r = 50, 125 + 75 = 200.
    m_layout.rowY += 2 * r + r / 2; // inside the entry
    m_layout.rowY += r + r / 2;     // after it
}

} // namespace

int DrawCoordinators(Surface& target, const ReportContext& context)
{
    CObDoc& doc = context.doc;
    PageLayout layout;
    layout.rowHeight = coordinators::coordinatorRowHeight(target, context);
    PageMetrics(layout, target, doc.options());
    Layout(layout, doc.options(), false);
    const std::vector<coordinators::Entry> entries = coordinators::coordinatorEntries(doc);
    const std::string title = LoadString(str::kCoordinatorsTitle);
    CoordinatorDrawing drawing(target, context, layout);
    int page = 0;
    drawPageTitle(target, layout, context, title);
    for (const coordinators::Entry& e : entries) {
        // rowY counts from the top of the current page. At 300 dpi with rows of 50, an entry whose
        // rowY is above 2900 goes to a new page.
        if (layout.rowY + 2 * layout.rowHeight > 10 * layout.dpiY) {
            // Pages lie one below another in the same coordinates, so a new page is just a larger
            // pageTop.
            layout.pageTop = ++page * kPageHeightTenths / 10 * layout.dpiY;
            drawPageTitle(target, layout, context, title);
        }
        drawing.drawEntry(e);
    }
    // `page` counts the breaks, so an empty list still makes one page, with its title.
    return page + 1;
}
