/*
 * Turns one week's record into one tab-separated list line. weekLine writes the date and a tab,
 * then passes the line to the builder for the page, which appends its columns and gathers the star
 * and conflict flags of the people it names. The tabs a builder writes must agree with
 * weekLineTabStops and weekLineHeadings for the same page, so a new column means changing all
 * three.
 */
#include "rules/WeekLines.h"

#include "store/CObDoc.h"
#include "store/StringTable.h"

using namespace week_flags;

namespace {
constexpr unsigned kWeekLabelOptions = kShortMonth | kWithYear;

// Appends a marked person to the line and notes the marks.
std::string markedName(CObDoc& doc, WeekLine& line, int brother, int weekIndex, int excluded)
{
    const PersonMark m = personMark(doc, brother, weekIndex, excluded);
    // The flags are only ever raised, so an unmarked person later in the line does not clear the
    // mark of an earlier one.
    line.star = line.star || m.star;
    line.conflict = line.conflict || m.conflict;
    return m.prefix + doc.BrotherNameById(brother, false);
}

std::string talkNumber(int talk, const char* none)
{
    // Zero means no talk; the caller supplies the blanks that stand in the column instead.
    return talk ? std::to_string(talk) : std::string(none);
}

std::string marks(const HistoryRecord& r)
{
    std::string text;
    // The tab is written even for an unset mark, so that later marks keep their column. A week
    // that is only confirmed gives an empty column, " X" and another empty column.
    for (const auto mark : {r.requested, r.confirmed, r.reminded})
        text += std::string("\t") + (mark ? " X" : "");
    return text;
}

// The label that replaces the holder of a duty in an event week without its permission.
std::string dutyEventLabel(std::uint16_t flags, std::uint16_t permission, bool visitNeverAllows)
{
    // An assembly replaces the holder whatever the permission says. For the other two events the
    // permission bit keeps the holder, except that visitNeverAllows makes an overseer visit ignore
    // it. An empty result means the holder is shown.
    if (flags & kAssembly)
        return LoadString(str::kAssembly);
    if ((flags & kOverseerVisit) && (visitNeverAllows || !(flags & permission)))
        return LoadString(str::kOverseerVisit);
    if ((flags & kOtherEvent) && !(flags & permission))
        return LoadString(str::kSpecialEvent);
    return {};
}

void localTalks(CObDoc& doc, WeekLine& line, int x, const HistoryRecord& r)
{
    if (r.flags & kEventKinds) {
        // The extra tab leaves the talk number column empty and puts the label under the speaker
        // heading.
        line.text += "\t" + specialWeekLabel(r.flags);
        return;
    }
    line.text += talkNumber(r.talk, "  ") + "\t";
    line.text += markedName(doc, line, r.incoming, x, duty::kIncoming) + "\t";
    line.text += doc.CongNameById(r.cong, false) + marks(r);
}

void outgoing(CObDoc& doc, WeekLine& line, int x, const HistoryRecord& r)
{
    const bool noSpeaker = r.outSpeaker[0] == 0;
    // An overseer visit hides even a stored outgoing speaker. The other events give way to a
    // speaker and only show their label when there is none.
    if (r.flags & kOverseerVisit) {
        line.text += "\t" + LoadString(str::kOverseerVisit);
        return;
    }
    if (noSpeaker && (r.flags & (kAssembly | kOtherEvent))) {
        line.text += "\t" + specialWeekLabel(r.flags);
        return;
    }
    line.text += talkNumber(r.outTalk[0], "   ") + "\t";
    // markedName is not used here because the mark may still change before it goes into the text
    // and the flags.
    PersonMark m = personMark(doc, r.outSpeaker[0], x, duty::kOutgoing);
    if (r.outSpeaker[0] && (r.flags & (kAssembly | kOtherEvent))) {
        m.conflict = true; // sent out in a week the congregation has its own event
        // A name carries a single prefix, so a star keeps its own while the conflict is still
        // recorded in the line's flags.
        if (!m.star)
            m.prefix = "# ";
    }
    line.star = line.star || m.star;
    line.conflict = line.conflict || m.conflict;
    // Only the first of the two outgoing places is written out; " (+...)" tells that the second is
    // filled as well.
    line.text += m.prefix + doc.BrotherNameById(r.outSpeaker[0], false) + (r.outSpeaker[1] ? " (+...)" : "");
    line.text += "\t" + doc.CongNameById(r.outCong[0], false);
}

void dutyHolder(CObDoc& doc, WeekLine& line, int x, const HistoryRecord& r, SheetPage page)
{
    line.text += "  ";
    std::string label;
    // Stays 0 for hospitality, whose host is looked up among the volunteers and not the brothers.
    int holder = 0;
    if (page == SheetPage::Chairman) {
        label = dutyEventLabel(r.flags, kKeepChairman, false);
        holder = r.chairman;
    } else if (page == SheetPage::Reader) {
        // The true makes an overseer visit replace the reader even when kKeepReader is set, unlike
        // the chairman and the host.
        label = dutyEventLabel(r.flags, kKeepReader, true);
        holder = r.reader;
    } else {
        label = dutyEventLabel(r.flags, kKeepHost, false);
    }
    if (!label.empty())
        line.text += label;
    else if (page == SheetPage::Hospitality)
        line.text += doc.VolunteerNameById(r.host); // hosts carry no marks
    else
        line.text +=
            markedName(doc, line, holder, x, page == SheetPage::Chairman ? duty::kChairman : duty::kReader);
}

void summary(CObDoc& doc, WeekLine& line, int x, const HistoryRecord& r)
{
    // An event replaces only the visiting speaker; the duty columns below are filled in any case.
    // A week with neither speaker nor talk leaves this column empty, and the tab that follows
    // keeps the rest aligned.
    if (r.flags & kEventKinds) {
        line.text += specialWeekLabel(r.flags);
    } else if (r.incoming || r.talk) {
        line.text += markedName(doc, line, r.incoming, x, duty::kIncoming);
        // A talk without a speaker is still listed, so talk 12 then shows as " ( 12 )" after
        // whatever name id 0 gives.
        if (r.talk)
            line.text += " ( " + std::to_string(r.talk) + " )";
    }
    line.text += "\t" + markedName(doc, line, r.chairman, x, duty::kChairman);
    line.text += "\t" + doc.VolunteerNameById(r.host);
    line.text += "\t" + markedName(doc, line, r.reader, x, duty::kReader);
    line.text += "\t" + markedName(doc, line, r.outSpeaker[0], x, duty::kOutgoing);
    if (r.outSpeaker[1])
        line.text += "  + ...";
}

} // namespace

std::string specialWeekLabel(std::uint16_t flags)
{
    // When several event flags are set the first match wins: assembly, then overseer visit, then
    // other event.
    if (flags & kAssembly)
        return LoadString(str::kAssembly);
    if (flags & kOverseerVisit)
        return LoadString(str::kOverseerVisit);
    if (flags & kOtherEvent)
        return LoadString(str::kSpecialEvent);
    return {};
}

WeekLine weekLine(CObDoc& doc, SheetPage page, int weekIndex)
{
    WeekLine line;
    // The index is one below the week number FormatWeek expects. The tab closes the date column,
    // so each builder starts in the second one.
    line.text = doc.calendar().FormatWeek(weekIndex + 1, kWeekLabelOptions, 0) + "\t";
    const HistoryRecord& r = doc.WeekRecord(weekIndex);
    switch (page) {
    case SheetPage::Summary:
        summary(doc, line, weekIndex, r);
        break;
    case SheetPage::LocalTalks:
        localTalks(doc, line, weekIndex, r);
        break;
    case SheetPage::Outgoing:
        outgoing(doc, line, weekIndex, r);
        break;
    case SheetPage::Chairman:
    case SheetPage::Reader:
    case SheetPage::Hospitality:
        dutyHolder(doc, line, weekIndex, r, page);
        break;
    // The events page gets just the date and its tab from here.
    case SheetPage::Events:
        break;
    }
    return line;
}

std::vector<int> weekLineTabStops(SheetPage page)
{
    // One stop per tab in the line: the summary has six columns and therefore five stops. The
    // default serves the pages with a single column after the date.
    switch (page) {
    case SheetPage::Summary:
        return {56, 150, 225, 300, 370};
    case SheetPage::LocalTalks:
        return {62, 95, 200, 320, 355, 390};
    case SheetPage::Outgoing:
        return {62, 95, 190};
    default:
        return {70};
    }
}

std::vector<std::string> weekLineHeadings(SheetPage page)
{
    // A hex escape takes in every hex digit that follows it. The "n" here ends it, but a letter
    // from a to f or a digit after \xE8 would need a split literal.
    const std::string week = "Sem\xE8n";
    switch (page) {
    case SheetPage::Summary:
        return {week, "Orat\xE8", "Prezidan", "Ospitalite", "Lekt\xE8", "Orat\xE8 kap Soti"};
    case SheetPage::LocalTalks:
        return {week, "Diskou", "Orat\xE8", "Kongregasyon", "Mande", "Konfime", "Rap\xE8l"};
    case SheetPage::Outgoing:
        return {week, "Diskou", "Orat\xE8", "Kongregasyon"};
    case SheetPage::Chairman:
        return {week, "Prezidan"};
    case SheetPage::Reader:
        return {week, "Lekt\xE8"};
    case SheetPage::Hospitality:
        return {week, "Ospitalite"};
    case SheetPage::Events:
        return {week, "Ev\xE8nman"};
    }
    return {};
}
