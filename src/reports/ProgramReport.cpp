#include "reports/ProgramReport.h"

#include "store/CObDoc.h"
#include "store/Settings.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>
#include <cstdlib>

namespace {

using namespace week_flags;

int outgoingCount(const HistoryRecord& r)
{
    return static_cast<int>(std::count_if(std::begin(r.outSpeaker), std::end(r.outSpeaker),
                                          [](std::uint16_t id) { return id != 0; }));
}

std::string talkNumberText(const CObDoc& doc, int talk)
{
    if (talk < 1 || talk > static_cast<int>(doc.talks().size()))
        return {};
    return getText(doc.talks()[talk - 1].number);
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
    std::string eventTitle() const { return event ? getText(event->title) : std::string(); }
};

class ProgramDrawing
{
  public:
    ProgramDrawing(Surface& target, const ReportContext& context, PageLayout& layout)
        : m_t(target), m_c(context), m_doc(context.doc), m_o(context.doc.options()), m_l(layout),
          m_d(knownDpiY(target, context))
    {
    }
    void drawWeek(int weekIndex);

  private:
    std::string weekTitle(const Week& w) const;
    void dateLine(const Week& w, int baseline);
    void speakerLine(const Week& w, int baseline);
    std::string speakerName(const Week& w) const;
    int textWidth(int font, const std::string& s);
    // `s` as it is when it fits in `width`, else cut with an ellipsis.
    std::string fitted(int font, const std::string& s, int width);
    // Whether a name in the Text font from nameLeft leaves room for a label right-aligned at labelRight.
    bool roomForLabel(const std::string& name, int nameLeft, int labelRight, int labelId);
    void dutyLine(const Week& w, int baseline);
    int outgoingLines(const Week& w, int firstBaseline);
    std::string destination(const Week& w, int slot) const;
    void text(int font, int x, int y, const std::string& s, HAlign h = HAlign::Left);
    void label(int x, int y, int stringId, HAlign h = HAlign::Left)
    {
        text(report_font::kLegend, x, y, LoadString(stringId), h);
    }

    Surface& m_t;
    const ReportContext& m_c;
    CObDoc& m_doc;
    const GeneralSettings& m_o;
    PageLayout& m_l;
    int m_d;
    bool m_white = false; // text on the current bar is white
};

void ProgramDrawing::text(int font, int x, int y, const std::string& s, HAlign h)
{
    selectFont(m_t, m_c, font);
    if (m_white)
        m_t.setTextColor(kWhite);
    m_t.drawText(x, y, s, h, VAlign::Bottom);
}

std::string ProgramDrawing::weekTitle(const Week& w) const
{
    if (!w.special())
        return w.r.talk >= 1 && w.r.talk <= 255 ? m_doc.TalkText(w.r.talk, 0) : std::string();
    std::string title = w.eventTitle();
    if (title.empty() || w.has(kAssembly))
        title = w.eventName();
    if (!title.empty())
        return title;
    return LoadString(w.has(kAssembly)        ? str::kAssembly
                      : w.has(kOverseerVisit) ? str::kOverseerVisit
                                              : str::kSpecialEvent);
}

void ProgramDrawing::dateLine(const Week& w, int baseline)
{
    const std::string date = m_doc.calendar().FormatWeek(w.index + 1, kShortMonth | kWithYear, 0);
    const std::string title = weekTitle(w);
    const int style = effectiveBarStyle(m_o.barStyle, m_o.barColor);
    if (style != bar_style::kNone) {
        selectFont(m_t, m_c, report_font::kDate);
        const int dateHeight = m_t.measure(date).height;
        selectFont(m_t, m_c, report_font::kTalk);
        const int h = std::max(dateHeight, m_t.measure(title).height);
        Rect bar = barSpan(m_l, m_d, m_o.leftMargin);
        bar.top = baseline - m_d / 80 - h;
        bar.bottom = baseline + m_d / 90;
        m_white = drawBar(m_t, bar, style, m_o.barColor);
    }
    // On a dark bar the date turns white with the title: black on black would not read.
    text(report_font::kDate, m_l.leftX, baseline, date);
    text(report_font::kTalk, m_l.leftX + m_l.dpiX + m_l.dpiX / 2, baseline, title);
    m_white = false;
}

void ProgramDrawing::speakerLine(const Week& w, int baseline)
{
    const int l = m_l.leftX, x = m_l.dpiX;
    const bool otherWithName = w.has(kOtherEvent) && !w.eventName().empty();
    if (!(w.has(kAssembly) || w.has(kOtherEvent)) || otherWithName)
        label(l + x / 10, baseline, str::kSpeaker);
    const std::string speaker = speakerName(w);
    // A long name keeps its column: the congregation's label gives way, then the name is cut.
    const int congLabelRight = l + 4 * x - x / 5;
    selectFont(m_t, m_c, report_font::kLegend);
    const int labelWidth = std::abs(m_t.measure(LoadString(str::kCongregation)).width);
    const int gap = x / 20;
    const bool labelFits =
        textWidth(report_font::kSpeaker, speaker) + gap <= congLabelRight - labelWidth - (l + x);
    if (!w.special() && labelFits)
        label(congLabelRight, baseline, str::kCongregation, HAlign::Right);
    text(report_font::kSpeaker, l + x, baseline, fitted(report_font::kSpeaker, speaker, 3 * x - gap));
    text(report_font::kText, l + 4 * x, baseline, m_doc.CongNameById(w.r.cong, false));
    const std::string number = talkNumberText(m_doc, w.r.talk);
    if (w.r.talk != 0 && !m_o.noTalkNumbers && !number.empty())
        text(report_font::kText, l + 7 * x + x / 2, baseline, FormatString(str::kTalkNumber, number),
             HAlign::Right);
}

std::string ProgramDrawing::speakerName(const Week& w) const
{
    std::string speaker;
    if (w.has(kOverseerVisit) || w.has(kOtherEvent)) {
        speaker = w.eventName();
        if (speaker.empty() && w.has(kOverseerVisit))
            speaker = LoadString(str::kOverseerVisit);
    } else {
        speaker = m_doc.BrotherNameById(w.r.incoming, false);
    }
    return speaker;
}

int ProgramDrawing::textWidth(int font, const std::string& s)
{
    selectFont(m_t, m_c, font);
    return std::abs(m_t.measure(s).width);
}

std::string ProgramDrawing::fitted(int font, const std::string& s, int width)
{
    if (textWidth(font, s) <= width)
        return s;
    std::string cut = s;
    while (!cut.empty() && textWidth(font, cut + "\x85") > width) // "\x85" is the ellipsis
        cut.pop_back();
    return cut + "\x85";
}

void ProgramDrawing::dutyLine(const Week& w, int baseline)
{
    const int l = m_l.leftX, x = m_l.dpiX;
    if (w.r.chairman != 0 && (!w.special() || w.has(kKeepChairman)))
        label(l + x / 10, baseline, str::kChairman);
    // Without the reader's name his column is the host's (both at 4.5 inches): the name there is the
    // host's, so "Lektè" must not label it.
    const bool sharedColumn = m_o.hospitality && m_l.readerX == m_l.hospitalityX;
    const bool readerLabel =
        m_o.readers && !sharedColumn && ((!w.special() && m_o.showReader) || w.has(kKeepReader));
    const bool readerName = m_o.readers && m_o.showReader && !w.has(kOverseerVisit);
    const bool hostLabel = m_o.hospitality && (!w.special() || w.has(kKeepHost));
    const std::string chairman = m_doc.BrotherNameById(w.r.chairman, false);
    const std::string reader = readerName ? m_doc.BrotherNameById(w.r.reader, false) : std::string();
    // Each name ends before the next column in use; the label of that column gives way to a long
    // name. The reader's column is in use only when something of his is drawn in this week.
    const bool readerColumn = readerLabel || readerName;
    bool showReaderLabel = readerLabel, showHostLabel = hostLabel;
    const int chairmanEnd = readerColumn ? l + m_l.readerX : m_o.hospitality ? l + m_l.hospitalityX : 0;
    if (chairmanEnd != 0) {
        bool& next = readerColumn ? showReaderLabel : showHostLabel;
        next = next && roomForLabel(chairman, l + x, chairmanEnd - x / 5,
                                    readerColumn ? str::kReader : str::kHospitality);
    }
    text(report_font::kText, l + x, baseline,
         chairmanEnd != 0 ? fitted(report_font::kText, chairman, chairmanEnd - l - x - x / 20) : chairman);
    if (readerColumn) {
        if (m_o.hospitality)
            showHostLabel = showHostLabel && roomForLabel(reader, l + m_l.readerX,
                                                          l + m_l.hospitalityX - x / 5, str::kHospitality);
        if (showReaderLabel)
            label(l + m_l.readerX - x / 5, baseline, str::kReader, HAlign::Right);
        if (readerName)
            text(report_font::kText, l + m_l.readerX, baseline,
                 m_o.hospitality ? fitted(report_font::kText, reader, m_l.hospitalityX - m_l.readerX - x / 20)
                                 : reader);
    }
    if (m_o.hospitality) {
        if (showHostLabel)
            label(l + m_l.hospitalityX - x / 5, baseline, str::kHospitality, HAlign::Right);
        text(report_font::kText, l + m_l.hospitalityX, baseline, m_doc.VolunteerNameById(w.r.host));
    }
}

bool ProgramDrawing::roomForLabel(const std::string& name, int nameLeft, int labelRight, int labelId)
{
    const int labelWidth = textWidth(report_font::kLegend, LoadString(labelId));
    return nameLeft + textWidth(report_font::kText, name) + m_l.dpiX / 20 <= labelRight - labelWidth;
}

std::string ProgramDrawing::destination(const Week& w, int slot) const
{
    const int cong = w.r.outCong[slot];
    std::string bracket = m_doc.CongMeetingTime(cong, w.index);
    int code = 0;
    if (m_o.noTalkNumbers && m_doc.MeetingDayDiffers(cong, w.index, code)) {
        const int nameId = code >= 1 && code <= 6 ? str::kMondayName + code - 1 : str::kMondayName + 6;
        if (!bracket.empty())
            bracket += " - ";
        bracket += LoadString(nameId).substr(0, 3);
    }
    std::string text = m_doc.CongNameById(cong, false);
    if (!bracket.empty())
        text += " ( " + bracket + " )";
    return text;
}

int ProgramDrawing::outgoingLines(const Week& w, int firstBaseline)
{
    if (m_o.noOutgoing)
        return 0;
    const int l = m_l.leftX, x = m_l.dpiX;
    int drawn = 0;
    for (int i = 0; i < kOutgoingSlots; ++i) {
        if (w.r.outSpeaker[i] == 0)
            continue;
        // Lines follow one another: a gap in the slots must not push a line into the next week.
        const int y = firstBaseline + drawn * m_l.rowHeight;
        label(l + x / 10, y, str::kOutgoingSpeaker);
        const std::string speaker = m_doc.BrotherNameById(w.r.outSpeaker[i], false);
        if (roomForLabel(speaker, l + x + x / 2, l + 4 * x - x / 5, str::kProgramFor))
            label(l + 4 * x - x / 5, y, str::kProgramFor, HAlign::Right);
        text(report_font::kText, l + x + x / 2, y,
             fitted(report_font::kText, speaker, 2 * x + x / 2 - x / 20));
        const std::string number = talkNumberText(m_doc, w.r.outTalk[i]);
        const bool numbered = w.r.outTalk[i] != 0 && !m_o.noTalkNumbers && !number.empty();
        const std::string where = destination(w, i);
        text(report_font::kText, l + 4 * x, y,
             numbered ? fitted(report_font::kText, where, 3 * x - x / 20) : where);
        if (numbered)
            text(report_font::kText, l + 7 * x, y, FormatString(str::kTalkNumber, number));
        ++drawn;
    }
    return drawn;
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
    const int b = m_l.bodyTopY + m_l.pageTop + m_l.rowY;
    dateLine(w, b - m_d / 4);
    speakerLine(w, b);
    dutyLine(w, b + m_l.rowHeight);
    const int s = w.has(kAssembly) ? 0 : 2;
    const int drawn = outgoingLines(w, b + s * m_l.rowHeight);
    m_l.rowY += (drawn + s + 2) * m_l.rowHeight + m_l.blockGap;
}

} // namespace

std::vector<int> paginateProgram(const CObDoc& doc, const ProgramPageInput& in)
{
    int available = 10 * in.dpiY - in.dpiY / 4;
    if (in.printing)
        available -= in.dpiY / 4;
    std::vector<int> pages{0};
    int outgoing = 0, onPage = 1; // onPage counts the week being placed
    for (int w = in.firstWeek; w < in.firstWeek + in.weekCount; ++w) {
        const int rows = in.noOutgoing ? 0 : outgoingCount(doc.weeks().WeekRecord(w));
        outgoing += rows;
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
    layout.rowHeight = programRowHeight(target, context);
    PageMetrics(layout, target, doc.options());
    const std::vector<int> pages =
        paginateProgram(doc, {firstWeek, weekCount, layout.rowHeight, layout.bodyTopY, layout.dpiY,
                              isPrinting(target, context), doc.options().noOutgoing != 0});
    Layout(layout, doc.options(), true);
    ProgramDrawing drawing(target, context, layout);
    int week = firstWeek;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        layout.pageTop = static_cast<int>(p) * kPageHeightTenths / 10 * layout.dpiY;
        drawPageTitle(target, layout, context, doc.options().title);
        for (int i = 0; i < pages[p]; ++i)
            drawing.drawWeek(week++);
    }
    return static_cast<int>(pages.size());
}
