/*
 * Edits and renders the outgoing speaker slots kept in the parallel arrays outSpeaker, outCong and
 * outTalk of a week's HistoryRecord. Callers name a slot by its list entry, which slotOfEntry and
 * usedSlotOfEntry translate into an array index. The changing functions take a copy of the week
 * through weekToChange, alter it with putSlot or pack, and hand it back with StoreWeek; when they
 * refuse, nothing is stored. The display functions read the record and resolve names, talks and
 * dates through the document. An entry number holds only until the week is changed or packed, so
 * callers must continue with the entry that is returned.
 */
#include "rules/OutgoingRules.h"

#include "rules/ScheduleQueries.h"
#include "rules/ScheduleRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"

#include <algorithm>
#include <cstring>

using namespace week_flags;

namespace {
const char* const kFreeSlotEntry = " +...";

// The values of the three arrays at one index, moved as a unit so that a talk or congregation
// cannot stay behind with another speaker.
struct Slot
{
    std::uint16_t speaker = 0, cong = 0, talk = 0;
};

// Without a slot the result is all zeros, so callers can pass on a failed entry lookup and test
// only the speaker.
Slot slotAt(const HistoryRecord& r, std::optional<int> slot)
{
    if (!slot)
        return {};
    return {r.outSpeaker[*slot], r.outCong[*slot], r.outTalk[*slot]};
}

void putSlot(HistoryRecord& r, int slot, const Slot& s)
{
    r.outSpeaker[slot] = s.speaker;
    r.outCong[slot] = s.cong;
    r.outTalk[slot] = s.talk;
}

// Only the speaker decides whether a slot is free; a congregation or talk left in it does not make
// it used.
std::optional<int> firstFreeSlot(const HistoryRecord& r)
{
    for (int k = 0; k < kOutgoingSlots; ++k)
        if (r.outSpeaker[k] == 0)
            return k;
    return std::nullopt;
}

// Returns true when the record changed.
bool pack(HistoryRecord& r)
{
    // Starts from a full copy so that the flags and the other fields of the week survive. Speakers
    // 7, 0, 9, 0, 0, 0 become 7, 9, 0, 0, 0, 0, each with his congregation and talk.
    HistoryRecord packed = r;
    int next = 0;
    for (int k = 0; k < kOutgoingSlots; ++k)
        if (r.outSpeaker[k])
            putSlot(packed, next++, slotAt(r, k));
    // Also wipes a congregation or talk left in a slot without a speaker, so the record can count
    // as changed although no speaker moved.
    for (; next < kOutgoingSlots; ++next)
        putSlot(packed, next, {});
    if (std::memcmp(&packed, &r, sizeof r) == 0)
        return false;
    r = packed;
    return true;
}

// The week as a copy to change; nullopt outside the window, where any change would be lost.
std::optional<HistoryRecord> weekToChange(CObDoc& doc, int weekIndex)
{
    if (!doc.weeks().inWindow(weekIndex))
        return std::nullopt;
    return doc.WeekRecord(weekIndex);
}

// The used slot that entry `entry` stands for.
std::optional<int> usedSlotOfEntry(const HistoryRecord& r, int entry)
{
    // slotOfEntry also answers for the free-slot entry; the speaker test drops that answer, so
    // callers that need an existing speaker cannot touch an empty slot.
    const auto slot = slotOfEntry(r, entry);
    return slot && r.outSpeaker[*slot] ? slot : std::nullopt;
}

bool sentOutInEvent(const HistoryRecord& r)
{
    return (r.flags & (kAssembly | kOtherEvent)) != 0;
}

std::string weekdaySuffix(CObDoc& doc, int weekIndex, int congId)
{
    const CongEntry* cong = congById(doc, congId);
    if (!cong)
        return {};
    // A congregation can meet on different days in odd and even weeks, so the day depends on the
    // week shown.
    const bool odd = doc.calendar().ParityOfWeek(weekIndex) == Parity::Odd;
    const int code = odd ? cong->dayOdd : cong->dayEven;
    if (code < 1 || code > 6) // a Sunday meeting is not named
        return {};
    // The day names must have consecutive string ids: code 1 loads kMondayName itself, code 6 the
    // id five above it.
    return " - " + LoadString(str::kMondayName + code - 1);
}

// "name (Jan 06)" of the speaker of a slot.
std::string speakerAndWeek(CObDoc& doc, int speaker, int weekIndex)
{
    const std::string name = doc.BrotherNameById(speaker, false);
    return name + " (" + doc.calendar().FormatWeek(weekIndex + 1, kDateOnly, 0) + ")";
}

} // namespace

int usedSlotCount(const HistoryRecord& r)
{
    return static_cast<int>(std::count_if(std::begin(r.outSpeaker), std::end(r.outSpeaker),
                                          [](std::uint16_t id) { return id != 0; }));
}

std::optional<int> slotOfEntry(const HistoryRecord& r, int entry)
{
    if (entry < 0)
        return std::nullopt;
    // The counter advances on used slots only, because the speaker test comes first. With speakers
    // in slots 0, 2 and 3, entry 1 is slot 2, entry 3 equals the final count and gives free slot
    // 1, and entry 4 gives nothing.
    int listed = 0;
    for (int k = 0; k < kOutgoingSlots; ++k)
        if (r.outSpeaker[k] && listed++ == entry)
            return k;
    return entry == listed ? firstFreeSlot(r) : std::nullopt;
}

WeekLine outgoingLine(CObDoc& doc, int weekIndex, std::optional<int> selectedEntry)
{
    WeekLine line;
    const HistoryRecord& r = doc.WeekRecord(weekIndex);
    const bool noneSent = r.outSpeaker[0] == 0; // a week that is not packed yet counts by its slot 0
    line.text = doc.calendar().FormatWeek(weekIndex + 1, kLineDate, 0) + "\t";
    // The extra tab leaves the talk number column empty, so the visit text stands in the speaker
    // column, where the other special kinds are also written.
    if (r.flags & kOverseerVisit)
        line.text += "\t";
    if ((r.flags & kAssembly) && noneSent) {
        line.text += "\t" + LoadString(str::kAssembly);
        return line;
    }
    if (r.flags & kOverseerVisit) { // nobody is sent out during a visit: its slots are not shown
        line.text += LoadString(str::kOverseerVisit);
        return line;
    }
    if ((r.flags & kOtherEvent) && noneSent) {
        line.text += "\t" + LoadString(str::kSpecialEvent);
        return line;
    }
    // A selected entry without a speaker, such as the free-slot entry, yields an empty slot here
    // and does not fall back to slot 0.
    const Slot s = slotAt(r, selectedEntry ? usedSlotOfEntry(r, *selectedEntry) : std::optional<int>(0));
    const std::string number = talkNumberText(doc, s.talk);
    line.text += (number.empty() ? std::string("   ") : number) + "\t";
    PersonMark mark = speakerMark(doc, s.speaker, weekIndex, duty::kOutgoing);
    if (brotherById(doc, s.speaker) && sentOutInEvent(r)) {
        mark.conflict = true; // sent out while the congregation has its own event
        // A star keeps its own prefix, but the conflict flag stays set, so the page still counts
        // the conflict.
        if (!mark.star)
            mark.prefix = "# ";
    }
    line.star = mark.star;
    line.conflict = mark.conflict;
    line.text +=
        mark.prefix + doc.BrotherNameById(s.speaker, false) + (usedSlotCount(r) > 1 ? " (+...)" : "");
    line.text += "\t" + doc.CongNameById(s.cong, false);
    return line;
}

PageLines outgoingLines(CObDoc& doc, int firstWeekIndex, int selectedWeek, int selectedEntry)
{
    PageLines page;
    page.lines.reserve(kShownWeeks);
    for (int row = 0; row < kShownWeeks; ++row) {
        const int x = firstWeekIndex + row;
        WeekLine line =
            outgoingLine(doc, x, x == selectedWeek ? std::optional<int>(selectedEntry) : std::nullopt);
        // One marked line is enough for the whole page; outgoingControls takes such flags to
        // decide on the legends.
        page.starSeen = page.starSeen || line.star;
        page.conflictSeen = page.conflictSeen || line.conflict;
        page.lines.push_back(std::move(line.text));
    }
    return page;
}

int outgoingInitialRow(const CObDoc& doc, int firstWeekIndex)
{
    for (int row = 0; row < kShownWeeks; ++row) {
        // Looks at slot 0 alone, so an unpacked week whose speakers stand in later slots also
        // stops the search.
        const HistoryRecord& r = doc.weeks().WeekRecord(firstWeekIndex + row);
        if (!r.outSpeaker[0] || !r.outTalk[0])
            return row;
    }
    return 0;
}

bool packOutgoingSlots(CObDoc& doc, int weekIndex)
{
    auto r = weekToChange(doc, weekIndex);
    if (!r || !pack(*r))
        return false;
    doc.StoreWeek(weekIndex, *r);
    return true;
}

SlotList outgoingSlotList(CObDoc& doc, int weekIndex, int selectedEntry, bool exchanging)
{
    SlotList list;
    if (!exchanging) // during an exchange the source slot must stay where it was taken
        list.packed = packOutgoingSlots(doc, weekIndex);
    // Read after the packing, so that entry k and slot k agree outside an exchange.
    const HistoryRecord& r = doc.WeekRecord(weekIndex);
    for (int k = 0; k < kOutgoingSlots; ++k)
        if (r.outSpeaker[k])
            list.entries.push_back(doc.BrotherNameById(r.outSpeaker[k], false) +
                                   weekdaySuffix(doc, weekIndex, r.outCong[k]));
    // Added even when all six slots are used; choosing it then makes exchangeOutgoingSlots answer
    // NoFreeSlot.
    if (exchanging)
        list.entries.push_back(kFreeSlotEntry);
    // An empty list gives -1, which must not reach std::clamp because its upper bound may not lie
    // below the lower one. With three entries, a selection of 5 becomes 2.
    const int last = static_cast<int>(list.entries.size()) - 1;
    list.selectedEntry = last < 0 ? 0 : std::clamp(selectedEntry, 0, last);
    return list;
}

AddedSlot addOutgoingSpeaker(CObDoc& doc, int weekIndex, int brotherId)
{
    auto r = weekToChange(doc, weekIndex);
    const BrotherEntry* brother = brotherById(doc, brotherId);
    if (!r || !brother || (r->flags & kOverseerVisit))
        return {};
    const auto free = firstFreeSlot(*r);
    if (!free)
        return {};
    putSlot(*r, *free, {brother->id, 0, 0}); // a free slot keeps nothing of an earlier speaker
    doc.StoreWeek(weekIndex, *r);
    // The free slot is the lowest one, so the slots before it are all used: with slots 0, 1 and 3
    // taken, the brother goes into slot 2 and becomes entry 2.
    int entry = 0;
    for (int k = 0; k < *free; ++k)
        entry += r->outSpeaker[k] != 0;
    return {true, entry};
}

bool replaceOutgoingSpeaker(CObDoc& doc, int weekIndex, int entry, int brotherId)
{
    auto r = weekToChange(doc, weekIndex);
    const BrotherEntry* brother = brotherById(doc, brotherId);
    if (!r || !brother)
        return false;
    const auto slot = usedSlotOfEntry(*r, entry);
    // Choosing the same brother again counts as no change, which keeps his congregation and talk
    // from being cleared.
    if (!slot || r->outSpeaker[*slot] == brother->id)
        return false;
    putSlot(*r, *slot, {brother->id, 0, 0}); // his own congregation and talk are still to be chosen
    doc.StoreWeek(weekIndex, *r);
    return true;
}

int removeOutgoingSlot(CObDoc& doc, int weekIndex, int entry)
{
    auto r = weekToChange(doc, weekIndex);
    if (!r)
        return 0;
    const auto slot = usedSlotOfEntry(*r, entry);
    if (!slot)
        return std::max(0, std::min(entry, usedSlotCount(*r) - 1));
    putSlot(*r, *slot, {});
    pack(*r);
    doc.StoreWeek(weekIndex, *r);
    // Counted after packing, so the selection stays at the same position or moves to the new last
    // entry. Removing entry 2 of three returns 1; removing the only entry gives min(0, -1), raised
    // to 0.
    return std::max(0, std::min(entry, usedSlotCount(*r) - 1));
}

bool setSlotCongregation(CObDoc& doc, int weekIndex, int entry, int congId)
{
    auto r = weekToChange(doc, weekIndex);
    const CongEntry* cong = congById(doc, congId);
    if (!r || !cong)
        return false;
    const auto slot = usedSlotOfEntry(*r, entry);
    // Without this test the free-slot entry could receive a congregation that belongs to no
    // speaker.
    if (!slot)
        return false;
    r->outCong[*slot] = cong->id;
    doc.StoreWeek(weekIndex, *r);
    return true;
}

std::optional<BrotherRecord> slotSpeakerRecord(CObDoc& doc, int weekIndex, int entry)
{
    const HistoryRecord& r = doc.WeekRecord(weekIndex);
    const BrotherEntry* brother = brotherById(doc, slotAt(r, usedSlotOfEntry(r, entry)).speaker);
    if (!brother)
        return std::nullopt;
    BrotherRecord record;
    // ReadBrother takes a position in the table, not an id, so the position is derived from the
    // entry's address; brotherById must therefore return a pointer into doc.brothers().
    if (!doc.ReadBrother(static_cast<int>(brother - doc.brothers().data()), record))
        return std::nullopt;
    return record;
}

std::optional<BrotherTalksWrite> setSlotTalk(CObDoc& doc, int weekIndex, int entry, int chosenTalk,
                                             const BrotherRecord& edited)
{
    auto r = weekToChange(doc, weekIndex);
    if (!r)
        return std::nullopt;
    const auto slot = usedSlotOfEntry(*r, entry);
    const BrotherEntry* brother = slot ? brotherById(doc, r->outSpeaker[*slot]) : nullptr;
    if (!brother || edited.id != brother->id) // the list showed nobody's talks, or another's
        return std::nullopt;
    // Any other number leaves the slot's talk alone, but the comparison of the prepared talks
    // below still runs. The week is stored here at once, while the brother's talks are only
    // returned for the caller to write.
    if (chosenTalk >= 1 && chosenTalk <= kTalkCount) {
        r->outTalk[*slot] = static_cast<std::uint16_t>(chosenTalk);
        doc.StoreWeek(weekIndex, *r);
    }
    if (std::memcmp(edited.talks, brother->talks, sizeof edited.talks) == 0)
        return std::nullopt; // only a changed set is written
    BrotherTalksWrite write;
    write.brother = brother->id;
    std::memcpy(write.talks, edited.talks, sizeof write.talks);
    return write;
}

bool canStartOutgoingExchange(const CObDoc& doc, int weekIndex, int entry)
{
    // The optional is tested for presence, not for its value, so slot 0 counts as found.
    return doc.weeks().inWindow(weekIndex) && usedSlotOfEntry(doc.weeks().WeekRecord(weekIndex), entry);
}

OutgoingExchange exchangeOutgoingSlots(CObDoc& doc, SlotRef source, SlotRef target)
{
    // Must come first: two copies of one week would be changed separately, and the second
    // StoreWeek would overwrite the first.
    if (source.week == target.week)
        return OutgoingExchange::SameWeek;
    auto s = weekToChange(doc, source.week);
    auto t = weekToChange(doc, target.week);
    // A source week outside the window ends up here as well and is reported as NoSource.
    const auto from = s ? usedSlotOfEntry(*s, source.entry) : std::nullopt;
    if (!from)
        return OutgoingExchange::NoSource;
    if (!t)
        return OutgoingExchange::SameWeek;
    // In a target week with two speakers, entries 0 and 1 are swapped with the source, while entry
    // 2 means its first free slot.
    const bool intoFree = target.entry >= usedSlotCount(*t);
    const auto to = slotOfEntry(*t, target.entry);
    // Only a move into a free slot is refused in a visit week; a speaker already entered there can
    // still be swapped. Tested before the free slot, so the visit is the reason given when both
    // apply.
    if (intoFree && (t->flags & kOverseerVisit))
        return OutgoingExchange::OverseerVisit;
    if (!to) // all six slots of the week are used: nothing may be written past them
        return OutgoingExchange::NoFreeSlot;
    // Saved before the next line overwrites the source slot, otherwise the moving speaker would be
    // lost.
    const Slot moving = slotAt(*s, from);
    putSlot(*s, *from, slotAt(*t, to));
    putSlot(*t, *to, moving);
    pack(*s); // a slot moved into a free one leaves a gap behind
    pack(*t);
    doc.StoreWeek(source.week, *s);
    doc.StoreWeek(target.week, *t);
    return OutgoingExchange::Swapped;
}

int outgoingExchangeRefusal(OutgoingExchange result)
{
    switch (result) {
    case OutgoingExchange::NoFreeSlot:
        return str::kNoFreeOutgoingSlot;
    case OutgoingExchange::OverseerVisit:
        return str::kNoOutgoingInVisit;
    // The remaining results, a completed swap among them, have no message.
    default:
        return 0;
    }
}

std::optional<std::string> outgoingConflictText(CObDoc& doc, int weekIndex, int entry)
{
    const HistoryRecord& r = doc.WeekRecord(weekIndex);
    const int speaker = slotAt(r, usedSlotOfEntry(r, entry)).speaker;
    int label = 0;
    // Another duty takes precedence over the week's own event, and an assembly over another event.
    // The events count only with a speaker, otherwise an empty slot would show a conflict.
    if (const int c = ConflictRole(doc, speaker, weekIndex, duty::kOutgoing); c != duty::kNone)
        label = str::kDutyBase + c;
    else if (speaker && (r.flags & kAssembly))
        label = str::kAssembly;
    else if (speaker && (r.flags & kOtherEvent))
        label = str::kSpecialEvent;
    if (label == 0)
        return std::nullopt;
    return LoadString(str::kConflictLegend) + "  " + doc.calendar().FormatWeek(weekIndex + 1, kDateOnly, 0) +
           "\n" + doc.BrotherNameById(speaker, false) + "\n" + LoadString(label) + " - " +
           LoadString(str::kOutgoingSpeaker);
}

OutgoingControls outgoingControls(CObDoc& doc, int weekIndex, int entry, std::optional<SlotRef> exchange,
                                  bool starSeen, bool conflictSeen)
{
    const HistoryRecord r = doc.WeekRecord(weekIndex);
    const auto slot = usedSlotOfEntry(r, entry);
    const Slot s = slotAt(r, slot);
    const bool listed = usedSlotCount(r) > 0 || exchange.has_value();
    OutgoingControls c;

    if (exchange) {
        const HistoryRecord& source = doc.WeekRecord(exchange->week);
        const int sourceSpeaker = slotAt(source, usedSlotOfEntry(source, exchange->entry)).speaker;
        c.exchangePrompt = {
            true, FormatString(str::kExchangeWith, speakerAndWeek(doc, sourceSpeaker, exchange->week))};
        c.exchange = {true, LoadString(str::kCancelExchange)};
        // Offered only for another week, matching the SameWeek refusal of exchangeOutgoingSlots.
        if (exchange->week != weekIndex)
            c.perform = {true, LoadString(str::kExchange) + " " +
                                   speakerAndWeek(doc, sourceSpeaker, exchange->week) + " <-> " +
                                   speakerAndWeek(doc, s.speaker, weekIndex)};
    } else {
        c.add = !(r.flags & kOverseerVisit);
        // These two depend on the week having any speaker, whereas the exchange button needs one
        // in the selected entry.
        c.replace = c.remove = listed;
        c.exchange = {s.speaker != 0, LoadString(str::kExchange)};
    }
    c.date = doc.calendar().FormatWeek(weekIndex + 1, kShortMonth, 0);

    // Talk and congregation belong to a speaker: the free-slot entry has neither.
    const std::string cong = doc.CongNameById(s.cong, false);
    // A talk number that is not in the table, such as 0 for none chosen, shows the plain label.
    c.talk = {listed && s.speaker, talkByNumber(doc, s.talk)
                                       ? doc.TalkText(s.talk, TalkParts::TalkWord | TalkParts::Number)
                                       : LoadString(str::kTalk)};
    c.congregation = {listed && s.speaker, cong.empty() ? LoadString(str::kCongregation)
                                                        : LoadString(str::kCongregation) + " - " + cong};

    c.availability = availabilityButton(doc, s.speaker, weekIndex);
    // Needs the availability button from the line above, since the legend gives way when that
    // button is visible.
    c.starLegend = starSeen && !c.availability.visible;
    c.speakerHistory = speakerHistoryButton(doc, s.speaker, weekIndex);
    // The flag may come from another row or slot; when the selected entry has no conflict of its
    // own, only the legend is shown.
    if (conflictSeen)
        c.conflict = {true,
                      outgoingConflictText(doc, weekIndex, entry).value_or(LoadString(str::kConflictLegend))};
    c.contact = congById(doc, s.cong) != nullptr;
    return c;
}
