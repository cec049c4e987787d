#include "reports/ProgramReport.h"

#include "rules/ProgramRules.h"
#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

using namespace week_flags;

// Uses the same test for an empty slot as outgoingLines, so pagination reserves a row for each
// line drawn there.
int outgoingCount(const HistoryRecord& r)
{
    return static_cast<int>(std::count_if(std::begin(r.outSpeaker), std::end(r.outSpeaker),
                                          [](std::uint16_t id) { return id != 0; }));
}

// Everything one week block draws from.
struct Week
{
    int index = 0;
    HistoryRecord r{};
    const SpecialEventRecord* event = nullptr;
    bool special() const { return (r.flags & kEventKinds) != 0; }
    bool has(std::uint16_t flag) const { return (r.flags & flag) != 0; }
    std::string eventName() const { return event ? getText(event->name) : std::string(); }
};

class ProgramDrawing
{
  public:
    ProgramDrawing(Surface& target, const ReportContext& context, PageLayout& layout)
        : m_target(target), m_context(context), m_doc(context.doc), m_options(context.doc.options()),
          m_layout(layout), m_knownDpi(knownDpiY(target, context)), m_gap(layout.dpiX / 20),
          m_right(kPageWidthTenths * layout.dpiX / 10)
    {
    }
    void drawWeek(int weekIndex);

  private:
    void dateLine(const Week& w, int baseline);
    void speakerLine(const Week& w, int baseline);
    int textWidth(int font, const std::string& s);
    // Whether a name in the Text font from nameLeft leaves room for a label right-aligned at labelRight.
    bool roomForLabel(const std::string& name, int nameLeft, int labelRight, int labelId);
    void dutyLine(const Week& w, int baseline);
    // The lines of the brothers going out, on the rows of the block from the speaker line on that
    // `taken` leaves free (rows past the duty line are always free). Returns the rows the block uses.
    int outgoingLines(const Week& w, int speakerBaseline, const bool (&taken)[2]);
    // The destination's name and its bracket with the meeting time (and day); either may be empty.
    std::pair<std::string, std::string> destination(const Week& w, int slot) const;
    // The name cut before the bracket when it can be, so that the time and the day stay whole.
    std::string fittedDestination(const std::pair<std::string, std::string>& where, int width);
    // A talk number left-aligned at `x`, or further left when the band ends before it; returns
    // where it starts.
    int talkNumberAt(int x, int y, const std::string& number);
    void text(int font, int x, int y, const std::string& s, HAlign h = HAlign::Left);
    // `s` left-aligned at x, cut with an ellipsis so that it ends before `end`.
    void fittedText(int font, int x, int y, const std::string& s, int end);
    // Draws in the font selected.
    void put(int x, int y, const std::string& s, HAlign h);
    void label(int x, int y, int stringId, HAlign h = HAlign::Left)
    {
        text(report_font::kLegend, x, y, LoadString(stringId), h);
    }

    Surface& m_target;
    const ReportContext& m_context;
    CObDoc& m_doc;
    const GeneralSettings& m_options;
    PageLayout& m_layout;
    int m_knownDpi;  // the vertical resolution the view knows for the target (the printer's when printing)
    int m_gap;       // what a text leaves before the next column
    int m_right;     // the band's right edge: no text runs past it
    int m_shown = 0; // texts with something in them drawn so far
    bool m_white = false; // text on the current bar is white
};

void ProgramDrawing::text(int font, int x, int y, const std::string& s, HAlign h)
{
    selectFont(m_target, m_context, font);
    put(x, y, s, h);
}

void ProgramDrawing::fittedText(int font, int x, int y, const std::string& s, int end)
{
    selectFont(m_target, m_context, font);
    put(x, y, fitText(m_target, s, end - x), HAlign::Left);
}

void ProgramDrawing::put(int x, int y, const std::string& s, HAlign h)
{
    if (m_white)
        m_target.setTextColor(kWhite);
    m_target.drawText(x, y, s, h, VAlign::Bottom);
    if (!s.empty())
        ++m_shown;
}

void ProgramDrawing::dateLine(const Week& w, int baseline)
{
    const std::string date = m_doc.calendar().FormatWeek(w.index + 1, kShortMonth | kWithYear, 0);
    const std::string title = program::weekTitle(m_doc, w.r, w.event);
    const int style = effectiveBarStyle(m_options.barStyle, m_options.barColor);
    Rect bar = barSpan(m_layout, m_knownDpi, m_options.leftMargin);
    if (style != bar_style::kNone) {
        selectFont(m_target, m_context, report_font::kDate);
        const int dateHeight = m_target.measure(date).height;
        selectFont(m_target, m_context, report_font::kTalk);
        const int h = std::max(dateHeight, m_target.measure(title).height);
        bar.top = baseline - m_knownDpi / 80 - h;
        bar.bottom = baseline + m_knownDpi / 90;
        m_white = drawBar(m_target, bar, style, m_options.barColor);
    }
    // On a dark bar the date turns white with the title: black on black would not read. A long title
    // ends inside the bar, drawn or not.
    const int titleX = m_layout.leftX + m_layout.dpiX + m_layout.dpiX / 2;
    fittedText(report_font::kDate, m_layout.leftX, baseline, date, titleX - m_gap);
    fittedText(report_font::kTalk, titleX, baseline, title, std::min(bar.right, m_right) - m_gap);
    m_white = false;
}

void ProgramDrawing::speakerLine(const Week& w, int baseline)
{
    const int l = m_layout.leftX, x = m_layout.dpiX;
    const bool otherWithName = w.has(kOtherEvent) && !w.eventName().empty();
    if (!(w.has(kAssembly) || w.has(kOtherEvent)) || otherWithName)
        label(l + x / 10, baseline, str::kSpeaker);
    const std::string speaker =
        program::weekSpeaker(w.r, w.event, m_doc.BrotherNameById(w.r.incoming, false));
    // A long name keeps its column: the congregation's label gives way, then the name is cut.
    const int congLabelRight = l + 4 * x - x / 5;
    const int labelWidth = textWidth(report_font::kLegend, LoadString(str::kCongregation));
    const bool labelFits =
        textWidth(report_font::kSpeaker, speaker) + m_gap <= congLabelRight - labelWidth - (l + x);
    if (!w.special() && labelFits)
        label(congLabelRight, baseline, str::kCongregation, HAlign::Right);
    fittedText(report_font::kSpeaker, l + x, baseline, speaker, l + 4 * x - m_gap);
    // The talk number stays whole, inside the band; the congregation ends before it.
    const std::string number = m_doc.TalkNumberText(w.r.talk);
    const bool numbered = w.r.talk != 0 && !m_options.noTalkNumbers && !number.empty();
    const std::string talk = numbered ? FormatString(str::kTalkNumber, number) : std::string();
    const int talkRight = std::min(l + 7 * x + x / 2, m_right);
    const int congEnd = numbered ? talkRight - textWidth(report_font::kText, talk) - m_gap : m_right;
    fittedText(report_font::kText, l + 4 * x, baseline, m_doc.CongNameById(w.r.cong, false), congEnd);
    if (numbered)
        text(report_font::kText, talkRight, baseline, talk, HAlign::Right);
}

int ProgramDrawing::textWidth(int font, const std::string& s)
{
    selectFont(m_target, m_context, font);
    return std::abs(m_target.measure(s).width);
}

void ProgramDrawing::dutyLine(const Week& w, int baseline)
{
    const int l = m_layout.leftX, x = m_layout.dpiX;
    if (w.r.chairman != 0 && (!w.special() || w.has(kKeepChairman)))
        label(l + x / 10, baseline, str::kChairman);
    // Without the reader's name his column is the host's (both at 4.5 inches): the name there is the
    // host's, so "Lektè" must not label it.
    const bool sharedColumn = m_options.hospitality && m_layout.readerX == m_layout.hospitalityX;
    const bool readerLabel =
        m_options.readers && !sharedColumn && ((!w.special() && m_options.showReader) || w.has(kKeepReader));
    const bool readerName = m_options.readers && m_options.showReader && !w.has(kOverseerVisit);
    const bool hostLabel = m_options.hospitality && (!w.special() || w.has(kKeepHost));
    const std::string chairman = m_doc.BrotherNameById(w.r.chairman, false);
    const std::string reader = readerName ? m_doc.BrotherNameById(w.r.reader, false) : std::string();
    // Each name ends before the next column in use, the last one before the band's edge; the label
    // of the next column gives way to a long name. The reader's column is in use only when something
    // of his is drawn in this week.
    const bool readerColumn = readerLabel || readerName;
    bool showReaderLabel = readerLabel, showHostLabel = hostLabel;
    const int chairmanEnd = readerColumn            ? l + m_layout.readerX
                            : m_options.hospitality ? l + m_layout.hospitalityX
                                                    : 0;
    if (chairmanEnd != 0) {
        bool& next = readerColumn ? showReaderLabel : showHostLabel;
        next = next && roomForLabel(chairman, l + x, chairmanEnd - x / 5,
                                    readerColumn ? str::kReader : str::kHospitality);
    }
    fittedText(report_font::kText, l + x, baseline, chairman,
               chairmanEnd != 0 ? chairmanEnd - m_gap : m_right);
    if (readerColumn) {
        if (m_options.hospitality)
            showHostLabel =
                showHostLabel && roomForLabel(reader, l + m_layout.readerX, l + m_layout.hospitalityX - x / 5,
                                              str::kHospitality);
        if (showReaderLabel)
            label(l + m_layout.readerX - x / 5, baseline, str::kReader, HAlign::Right);
        if (readerName)
            fittedText(report_font::kText, l + m_layout.readerX, baseline, reader,
                       m_options.hospitality ? l + m_layout.hospitalityX - m_gap : m_right);
    }
    if (m_options.hospitality) {
        if (showHostLabel)
            label(l + m_layout.hospitalityX - x / 5, baseline, str::kHospitality, HAlign::Right);
        fittedText(report_font::kText, l + m_layout.hospitalityX, baseline, m_doc.VolunteerNameById(w.r.host),
                   m_right);
    }
}

bool ProgramDrawing::roomForLabel(const std::string& name, int nameLeft, int labelRight, int labelId)
{
    const int labelWidth = textWidth(report_font::kLegend, LoadString(labelId));
    return nameLeft + textWidth(report_font::kText, name) + m_gap <= labelRight - labelWidth;
}

std::pair<std::string, std::string> ProgramDrawing::destination(const Week& w, int slot) const
{
    const int cong = w.r.outCong[slot];
    std::string bracket = m_doc.CongMeetingTime(cong, w.index);
    int code = 0;
    if (m_options.noTalkNumbers && m_doc.MeetingDayDiffers(cong, w.index, code)) {
        const int nameId = code >= 1 && code <= 6 ? str::kMondayName + code - 1 : str::kMondayName + 6;
        if (!bracket.empty())
            bracket += " - ";
        bracket += LoadString(nameId).substr(0, 3);
    }
    return {m_doc.CongNameById(cong, false), bracket.empty() ? std::string() : " ( " + bracket + " )"};
}

std::string ProgramDrawing::fittedDestination(const std::pair<std::string, std::string>& where, int width)
{
    const auto& [name, bracket] = where;
    selectFont(m_target, m_context, report_font::kText);
    const std::string whole = name + bracket;
    if (std::abs(m_target.measure(whole).width) <= width || bracket.empty())
        return fitText(m_target, whole, width);
    const std::string cut = fitText(m_target, name, width - std::abs(m_target.measure(bracket).width));
    return cut.size() > 1 ? cut + bracket : fitText(m_target, whole, width); // more than the ellipsis alone
}

int ProgramDrawing::talkNumberAt(int x, int y, const std::string& number)
{
    const std::string talk = FormatString(str::kTalkNumber, number);
    const int left = std::min(x, m_right - textWidth(report_font::kText, talk));
    text(report_font::kText, left, y, talk);
    return left;
}

int ProgramDrawing::outgoingLines(const Week& w, int speakerBaseline, const bool (&taken)[2])
{
    int rows = taken[1] ? 2 : taken[0] ? 1 : 0;
    if (m_options.noOutgoing)
        return rows;
    const int l = m_layout.leftX, x = m_layout.dpiX;
    int row = 0;
    for (int i = 0; i < kOutgoingSlots; ++i) {
        if (w.r.outSpeaker[i] == 0)
            continue;
        // Lines follow one another: a gap in the slots must not push a line into the next week.
        while (row < 2 && taken[row])
            ++row;
        const int y = speakerBaseline + row * m_layout.rowHeight;
        rows = std::max(rows, ++row);
        label(l + x / 10, y, str::kOutgoingSpeaker);
        const std::string speaker = m_doc.BrotherNameById(w.r.outSpeaker[i], false);
        if (roomForLabel(speaker, l + x + x / 2, l + 4 * x - x / 5, str::kProgramFor))
            label(l + 4 * x - x / 5, y, str::kProgramFor, HAlign::Right);
        fittedText(report_font::kText, l + x + x / 2, y, speaker, l + 4 * x - m_gap);
        const std::string number = m_doc.TalkNumberText(w.r.outTalk[i]);
        const bool numbered = w.r.outTalk[i] != 0 && !m_options.noTalkNumbers && !number.empty();
        // The destination ends before the talk number, or before the band's edge.
        const int whereEnd = numbered ? talkNumberAt(l + 7 * x, y, number) - m_gap : m_right;
        put(l + 4 * x, y, fittedDestination(destination(w, i), whereEnd - (l + 4 * x)), HAlign::Left);
    }
    return rows;
}

void ProgramDrawing::drawWeek(int weekIndex)
{
    Week w;
    w.index = weekIndex;
    w.r = m_doc.weeks().WeekRecord(weekIndex);
    if (w.special()) {
        const int position = m_doc.FindEvent(weekIndex);
        w.event = position > 0 ? &m_doc.events().events()[position - 1] : nullptr;
    }
    const int b = m_layout.bodyTopY + m_layout.pageTop + m_layout.rowY;
    dateLine(w, b - m_knownDpi / 4);
    const int beforeSpeaker = m_shown;
    speakerLine(w, b);
    const int beforeDuties = m_shown;
    dutyLine(w, b + m_layout.rowHeight);
    // An assembly has no meeting: its outgoing lines start on the speaker line, on the rows that
    // hold nothing of the speaker or the duties. Every other week keeps both rows.
    const bool assembly = w.has(kAssembly);
    const bool taken[2] = {!assembly || beforeDuties > beforeSpeaker, !assembly || m_shown > beforeDuties};
    const int rows = outgoingLines(w, b, taken);
    m_layout.rowY += (rows + 2) * m_layout.rowHeight + m_layout.blockGap;
}

} // namespace

std::vector<int> paginateProgram(const CObDoc& doc, const ProgramPageInput& in)
{
    int available = 10 * in.dpiY - in.dpiY / 4;
    if (in.printing)
        available -= in.dpiY / 4;
    // Starts with one empty page, so a run of no weeks still gives a page with a title.
    std::vector<int> pages{0};
    int outgoing = 0, onPage = 1; // onPage counts the week being placed
    for (int w = in.firstWeek; w < in.firstWeek + in.weekCount; ++w) {
        const int rows = in.noOutgoing ? 0 : outgoingCount(doc.weeks().WeekRecord(w));
        outgoing += rows;
        // With 16-pixel rows at 96 dpi, a body top of 80 and no outgoing lines, 13 weeks need 912
        // of 936 pixels and the 14th would need 976, so it moves on.
        if (onPage > 1 && (outgoing + 4 * onPage) * in.rowHeight + in.bodyTopY > available) {
            pages.push_back(0); // the page keeps the weeks before; this one opens the next
            outgoing = rows;
            onPage = 1;
        }
        pages.back() = onPage++; // a week alone on its page stays there even when too tall
    }
    return pages;
}

int programRowHeight(Surface& target, const ReportContext& context)
{
    selectFont(target, context, report_font::kSpeaker);
    const int speaker = std::abs(target.measure("X").height);
    selectFont(target, context, report_font::kText);
    const int text = std::abs(target.measure("X").height);
    return std::max(target.dpiY() / 6, std::max(speaker, text));
}

int DrawProgram(Surface& target, const ReportContext& context, int firstWeek, int weekCount)
{
    const CObDoc& doc = context.doc;
    PageLayout layout;
    layout.firstWeek = firstWeek;
    layout.weekCount = weekCount;
    // Comes first: pagination needs it, and Layout halves it for the block gap.
    layout.rowHeight = programRowHeight(target, context);
    PageMetrics(layout, target, doc.options());
    const std::vector<int> pages =
        paginateProgram(doc, {firstWeek, weekCount, layout.rowHeight, layout.bodyTopY, layout.dpiY,
                              isPrinting(target, context), doc.options().noOutgoing != 0});
    Layout(layout, doc.options(), true);
    ProgramDrawing drawing(target, context, layout);
    int week = firstWeek;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        // Pages lie 11 inches apart in one continuous coordinate space: at 96 dpi the second one
        // starts at 1056.
        layout.pageTop = static_cast<int>(p) * kPageHeightTenths / 10 * layout.dpiY;
        drawPageTitle(target, layout, context, doc.options().title);
        for (int i = 0; i < pages[p]; ++i)
            drawing.drawWeek(week++);
    }
    return static_cast<int>(pages.size());
}
