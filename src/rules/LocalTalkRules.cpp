/*
 * Turns the weeks of the local talk page into tabbed lines, button states and dialog setups, and
 * applies the page's changes to the document. An edit changes a copy of the week and hands it to
 * StoreWeek, so a refused edit leaves the document untouched. Apart from clearIncomingWeek, the
 * edits get that copy from plannableWeek. An exchange takes two steps: canStartLocalExchange
 * approves the source, the caller keeps its index, and completeLocalExchange swaps it with the
 * target. Box texts, box columns, tab stops and headings share one column layout and must change
 * together.
 */
#include "rules/LocalTalkRules.h"

#include "rules/ScheduleQueries.h"
#include "rules/ScheduleRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"

using namespace week_flags;

namespace {
// Counted from 0, the date, talk, speaker and congregation take columns 0 to 3, and each box then
// takes two, one for "[" with its mark and one for "]".
constexpr int kBoxColumns[] = {4, 6, 8}; // the column of "[" of each box, in TalkMark order

bool isSpecial(const HistoryRecord& r)
{
    return (r.flags & kEventKinds) != 0;
}

// An exchange needs talk, speaker and congregation together; a week with only some of them is
// still being planned.
bool hasWholeVisit(const HistoryRecord& r)
{
    return r.talk && r.incoming && r.cong;
}

// Returns what follows an opening bracket and, unless it is the last box, opens the next one. With
// only the first mark set, the three calls in localTalkLine give "[ X", "]", "[", "]", "[", "]",
// separated by tabs.
std::string box(std::uint16_t mark, bool last)
{
    return std::string(mark ? " X" : "") + "\t]" + (last ? "" : "\t[");
}

// The week as a copy to change, or nullopt when the week lies outside the window (and any change
// would be lost) or is a special week that the page does not plan.
std::optional<HistoryRecord> plannableWeek(CObDoc& doc, int weekIndex)
{
    if (!doc.weeks().inWindow(weekIndex) || isSpecial(doc.WeekRecord(weekIndex)))
        return std::nullopt;
    return doc.WeekRecord(weekIndex);
}

// Week date, then " - Diskou " and the talk's number when the week has a talk.
std::string titleWithTalk(CObDoc& doc, int weekIndex)
{
    const HistoryRecord& r = doc.WeekRecord(weekIndex);
    std::string title = doc.calendar().FormatWeek(weekIndex + 1, kWithYear, 0);
    if (talkByNumber(doc, r.talk))
        title += " - " + LoadString(str::kTalk) + " " + talkNumberText(doc, r.talk);
    return title;
}

} // namespace

// Each box "[ X" is 14 units wide, so that the mark shows in a proportional font and the box takes
// clicks over 20 pixels at 1.5 pixels a unit (480..500, 540..560, 600..620).
std::vector<int> localTalkTabStops()
{
    return {62, 95, 200, 320, 334, 360, 374, 400, 414};
}

// Ten headings for ten columns: the empty ones stand over the closing brackets, so that the next
// heading falls on its own box.
std::vector<std::string> localTalkHeadings()
{
    return {LoadString(str::kWeek),      LoadString(str::kTalk),
            LoadString(str::kSpeaker),   LoadString(str::kCongregation),
            LoadString(str::kRequested), "",
            LoadString(str::kConfirmed), "",
            LoadString(str::kReminder),  ""};
}

WeekLine localTalkLine(CObDoc& doc, int weekIndex)
{
    WeekLine line;
    line.text = doc.calendar().FormatWeek(weekIndex + 1, kLineDate, 0) + "\t";
    const HistoryRecord& r = doc.WeekRecord(weekIndex);
    // The extra tab leaves the talk column blank and puts the label in the speaker column. Such a
    // line has no boxes and leaves star and conflict unset.
    if (isSpecial(r)) {
        line.text += "\t" + specialWeekLabel(r.flags);
        return line;
    }
    const std::string number = talkNumberText(doc, r.talk);
    line.text += (number.empty() ? std::string("  ") : number) + "\t";
    const PersonMark mark = speakerMark(doc, r.incoming, weekIndex, duty::kIncoming);
    line.star = mark.star;
    line.conflict = mark.conflict;
    line.text += mark.prefix + doc.BrotherNameById(r.incoming, false) + "\t";
    line.text += doc.CongNameById(r.cong, false) + "\t";
    line.text += "[" + box(r.requested, false) + box(r.confirmed, false) + box(r.reminded, true);
    return line;
}

// The two flags gather over the whole page, because the legends they control belong to the page
// and not to one line.
PageLines localTalkLines(CObDoc& doc, int firstWeekIndex)
{
    PageLines page;
    page.lines.reserve(kShownWeeks);
    for (int row = 0; row < kShownWeeks; ++row) {
        WeekLine line = localTalkLine(doc, firstWeekIndex + row);
        page.starSeen = page.starSeen || line.star;
        page.conflictSeen = page.conflictSeen || line.conflict;
        page.lines.push_back(std::move(line.text));
    }
    return page;
}

// Picks the first week that still lacks a talk or a speaker, passing over weeks flagged kAssembly
// or kOverseerVisit. A missing congregation does not count, and row 0 is the answer when nothing
// is open.
int localTalkInitialRow(const CObDoc& doc, int firstWeekIndex)
{
    for (int row = 0; row < kShownWeeks; ++row) {
        const HistoryRecord& r = doc.weeks().WeekRecord(firstWeekIndex + row);
        if ((!r.talk || !r.incoming) && !(r.flags & (kAssembly | kOverseerVisit)))
            return row;
    }
    return 0;
}

// Column 6 is entry 1 of kBoxColumns and so gives the mark with value 1. The closing bracket
// columns 5, 7 and 9 give nullopt, like the text columns.
std::optional<TalkMark> talkMarkOfColumn(int column)
{
    for (int m = 0; m < 3; ++m)
        if (column == kBoxColumns[m])
            return static_cast<TalkMark>(m);
    return std::nullopt;
}

// Returns false and stores nothing when plannableWeek refuses the week. Taking a mark back also
// takes back those that follow it: clearing confirmed clears reminded, while clearing reminded
// touches nothing else.
bool toggleTalkMark(CObDoc& doc, int firstWeekIndex, int row, TalkMark mark)
{
    const int weekIndex = firstWeekIndex + row;
    auto r = plannableWeek(doc, weekIndex);
    if (!r)
        return false;
    // The mark records the week number of the page's first row, not of the row clicked: with
    // firstWeekIndex 1200 and row 3, week index 1203 receives the value 1201. The rest of this
    // code only tests marks for being nonzero.
    const auto value = static_cast<std::uint16_t>(firstWeekIndex + 1);
    switch (mark) {
    case TalkMark::Requested:
        if (r->requested)
            r->requested = r->confirmed = r->reminded = 0; // nothing is confirmed that was not asked
        else
            r->requested = value;
        break;
    case TalkMark::Confirmed:
        if (r->confirmed)
            r->confirmed = r->reminded = 0;
        else
            r->confirmed = value;
        break;
    case TalkMark::Reminder:
        r->reminded = r->reminded ? 0 : value;
        break;
    }
    doc.StoreWeek(weekIndex, *r);
    return true;
}

// Talk 0 is accepted and empties the talk; numbers above kTalkCount are refused. Speaker,
// congregation and marks stay as they were.
bool setIncomingTalk(CObDoc& doc, int weekIndex, int talk)
{
    auto r = plannableWeek(doc, weekIndex);
    if (!r || talk < 0 || talk > kTalkCount)
        return false;
    r->talk = static_cast<std::uint16_t>(talk);
    doc.StoreWeek(weekIndex, *r);
    return true;
}

bool setIncomingSpeaker(CObDoc& doc, int weekIndex, int brotherId)
{
    auto r = plannableWeek(doc, weekIndex);
    const BrotherEntry* brother = brotherById(doc, brotherId);
    if (!r || !brother)
        return false;
    // The congregation follows the speaker, replacing one chosen earlier, so the pair agrees with
    // his table entry.
    r->incoming = brother->id;
    r->cong = brother->congregation;
    doc.StoreWeek(weekIndex, *r);
    return true;
}

bool setIncomingCongregation(CObDoc& doc, int weekIndex, int congId)
{
    auto r = plannableWeek(doc, weekIndex);
    const CongEntry* cong = congById(doc, congId);
    if (!r || !cong)
        return false;
    r->cong = cong->id;
    // The week names the congregation that sends its speaker: one from elsewhere cannot stay.
    const BrotherEntry* speaker = brotherById(doc, r->incoming);
    // A speaker missing from the brother table is removed as well, since his congregation cannot
    // be compared.
    if (r->incoming && (!speaker || speaker->congregation != cong->id))
        r->incoming = 0;
    doc.StoreWeek(weekIndex, *r);
    return true;
}

// Does not go through plannableWeek, so a special week can be cleared too; localTalkControls
// likewise offers clearing there. Starting from the full record keeps its flags and outgoing
// places.
void clearIncomingWeek(CObDoc& doc, int weekIndex)
{
    HistoryRecord r = doc.WeekRecord(weekIndex);
    r.talk = r.incoming = r.cong = 0;
    r.requested = r.confirmed = r.reminded = 0;
    doc.StoreWeek(weekIndex, r);
}

// Only the source must hold a whole visit. The target may be empty, and the exchange then simply
// moves the visit there.
bool canStartLocalExchange(const CObDoc& doc, int weekIndex)
{
    if (!doc.weeks().inWindow(weekIndex))
        return false;
    const HistoryRecord& r = doc.weeks().WeekRecord(weekIndex);
    return !isSpecial(r) && hasWholeVisit(r);
}

LocalExchange completeLocalExchange(CObDoc& doc, int source, int target)
{
    if (source == target)
        return LocalExchange::SameWeek; // the marks of an arrangement are not lost to a slip
    // Both copies are taken before either week is stored, so a refused target cannot leave half an
    // exchange behind. KeepWaiting tells the caller that nothing changed.
    auto s = plannableWeek(doc, source);
    auto t = plannableWeek(doc, target);
    if (!s || !t)
        return LocalExchange::KeepWaiting;
    std::swap(s->talk, t->talk);
    std::swap(s->incoming, t->incoming);
    std::swap(s->cong, t->cong);
    for (HistoryRecord* r : {&*s, &*t})
        r->requested = r->confirmed = r->reminded = 0; // both visits are to be arranged anew
    doc.StoreWeek(source, *s);
    doc.StoreWeek(target, *t);
    return LocalExchange::Swapped;
}

// The duty strings are numbered consecutively from kDutyBase, so the role that ConflictRole
// returns selects its text by addition. A new duty needs its string at the matching offset.
std::optional<std::string> localTalkConflictText(CObDoc& doc, int weekIndex)
{
    const HistoryRecord& r = doc.WeekRecord(weekIndex);
    const int c = ConflictRole(doc, r.incoming, weekIndex, duty::kIncoming);
    if (c == duty::kNone)
        return std::nullopt;
    return LoadString(str::kConflictLegend) + " - " + doc.calendar().FormatWeek(weekIndex + 1, kDateOnly, 0) +
           " - " + LoadString(str::kDutyBase + c) + " - " + LoadString(str::kSpeaker);
}

LocalTalkControls localTalkControls(CObDoc& doc, int weekIndex, std::optional<int> exchangeSource,
                                    bool starSeen, bool conflictSeen)
{
    // A copy and not a reference, so the values stay as read during the calls on the document
    // below.
    const HistoryRecord r = doc.WeekRecord(weekIndex);
    const bool special = isSpecial(r);
    const bool exchanging = exchangeSource.has_value();
    LocalTalkControls c;

    if (exchanging) {
        const int sourceSpeaker = doc.WeekRecord(*exchangeSource).incoming;
        c.exchangePrompt = {true,
                            FormatString(str::kExchangeWith, doc.BrotherNameById(sourceSpeaker, false))};
    }
    c.availability = availabilityButton(doc, r.incoming, weekIndex);
    // The legend gives way to the availability button: it shows only if the page has a star and
    // this week has no such button.
    c.starLegend = starSeen && !c.availability.visible;
    c.speakerHistory = speakerHistoryButton(doc, r.incoming, weekIndex);
    // The scan starts 31 weeks on, so the week itself counts: every week with a talk offers it.
    if (talkByNumber(doc, r.talk) && LastTalkWeek(doc, r.talk, weekIndex - 21) != 0)
        c.talkHistory = {true, FormatString(str::kShowTalkHistory, talkNumberText(doc, r.talk))};

    // One button serves two purposes. During an exchange it cancels, and the choosing controls
    // keep their initial state; otherwise it clears, and is offered as soon as one of talk,
    // speaker or congregation is set.
    if (exchanging) {
        c.clearOrCancel = {true, LoadString(str::kCancelExchange)};
    } else {
        c.chooseTalk = c.chooseSpeaker = !special;
        // A whole visit turns the congregation button into the exchange button, matching what
        // canStartLocalExchange requires of the record.
        c.congOrExchange = {!special,
                            LoadString(hasWholeVisit(r) ? str::kExchange : str::kChooseCongregation)};
        c.clearOrCancel = {r.talk || r.incoming || r.cong, LoadString(str::kClearChoice)};
    }

    c.date = doc.calendar().FormatWeek(weekIndex + 1, kDateOnly, 0);
    c.talk = talkByNumber(doc, r.talk) ? doc.TalkText(r.talk, TalkParts::Number) : std::string();
    // conflictSeen speaks for the page, so the selected week may have no conflict of its own; the
    // plain legend is shown then.
    if (conflictSeen)
        c.conflict = {true, localTalkConflictText(doc, weekIndex).value_or(LoadString(str::kConflictLegend))};
    c.contact = brotherById(doc, r.incoming) || congById(doc, r.cong);
    return c;
}

TalkPickSetup talkPickSetup(CObDoc& doc, int weekIndex)
{
    const HistoryRecord r = doc.WeekRecord(weekIndex);
    // A speaker or congregation no longer in the tables filters nothing.
    const int speaker = brotherById(doc, r.incoming) ? r.incoming : 0;
    const int cong = congById(doc, r.cong) ? r.cong : 0;
    TalkPickSetup s;
    s.title = doc.calendar().FormatWeek(weekIndex + 1, kWithYear, 0);
    if (speaker)
        s.title += " - " + doc.BrotherNameById(speaker, false);
    else if (cong)
        s.title += " - " + doc.CongNameById(cong, false);
    s.talk = r.talk;
    s.speaker = speaker;
    // A known speaker takes precedence and the congregation is passed as 0, so only one of the two
    // is handed over. wantedOnly is set when neither is known.
    s.congregation = speaker ? 0 : cong;
    s.wantedOnly = !speaker && !cong;
    return s;
}

// Unlike talkPickSetup, this passes speaker and congregation side by side. A talk, speaker or
// congregation that is no longer in its table becomes 0.
SpeakerPickSetup speakerPickSetup(CObDoc& doc, int weekIndex)
{
    const HistoryRecord r = doc.WeekRecord(weekIndex);
    SpeakerPickSetup s;
    s.title = titleWithTalk(doc, weekIndex);
    s.talk = talkByNumber(doc, r.talk) ? r.talk : 0;
    s.speaker = brotherById(doc, r.incoming) ? r.incoming : 0;
    s.congregation = congById(doc, r.cong) ? r.cong : 0;
    return s;
}

std::string congPickTitle(CObDoc& doc, int weekIndex)
{
    return titleWithTalk(doc, weekIndex);
}
