#pragma once
// Rules of the outgoing speakers page (CSched) that need no widget: up to six slots per week
// (speaker, congregation visited, talk), the line of a week, the slot list with its packing, adding,
// replacing and removing a slot, a slot's talk and congregation, the exchange of slots between two
// weeks and the texts and visibility of the page's controls. Every change is stored with StoreWeek
// at once. Qt-free; never shows a message.
//
// The page's selected slot is an entry of the slot list: entry k is the k-th slot with a speaker
// (slot k once the week is packed) and, during an exchange, the entry after them (" +...") is the
// week's first free slot.
#include "rules/WeekLines.h"
#include "rules/WeekPageRules.h"
#include "store/MasterRecords.h"
#include "store/ScheduleRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CObDoc;

// Slots of the week that have a speaker.
int usedSlotCount(const HistoryRecord& r);
// The slot (0..5) that entry `entry` stands for; nullopt for an entry past the free-slot entry and
// for the free-slot entry of a week whose six slots are used.
std::optional<int> slotOfEntry(const HistoryRecord& r, int entry);

// The line of week index `weekIndex`: the selected week shows the slot of its selected entry,
// every other week (`selectedEntry` nullopt) its slot 0, used or not. An overseer visit week shows
// only the visit; an assembly or other special event week without a speaker in slot 0 only its
// kind; a speaker sent out in an assembly or other event week is marked "# ".
WeekLine outgoingLine(CObDoc& doc, int weekIndex, std::optional<int> selectedEntry);
PageLines outgoingLines(CObDoc& doc, int firstWeekIndex, int selectedWeek, int selectedEntry);
// The first row whose slot 0 lacks a talk or a speaker (special weeks are not skipped); row 0 when
// there is none.
int outgoingInitialRow(const CObDoc& doc, int firstWeekIndex);

// Closes the gaps between used slots in slot order (speaker, congregation and talk move together)
// and clears the slots after them; true when the record changed.
bool packOutgoingSlots(CObDoc& doc, int weekIndex);

struct SlotList
{
    std::vector<std::string>
        entries;           // speaker and, when his congregation meets Monday..Saturday, " - " + the day
    int selectedEntry = 0; // the entry to select
    bool packed = false;   // the week's slots were moved to close a gap
};
// The slot list of the selected week. Outside an exchange the week is packed first. During an
// exchange the free-slot entry " +..." ends the list (an empty week too, so that it can receive).
// The selected entry is kept within the list.
SlotList outgoingSlotList(CObDoc& doc, int weekIndex, int selectedEntry, bool exchanging);

// Button 1045 "Ajoute": the brother goes into the first free slot. Refused (added false, entry 0)
// in a week with six speakers, in a circuit overseer visit week and for a brother not in the table.
struct AddedSlot
{
    bool added = false;
    int entry = 0; // the entry to select
};
AddedSlot addOutgoingSpeaker(CObDoc& doc, int weekIndex, int brotherId);
// Button 1046 "Ranplase": a different brother takes the slot, whose congregation and talk are
// cleared; false when nothing changed.
bool replaceOutgoingSpeaker(CObDoc& doc, int weekIndex, int entry, int brotherId);
// Button 1047 "Efase": removes the slot, the later ones move up. Returns the entry to select.
int removeOutgoingSlot(CObDoc& doc, int weekIndex, int entry);
// Button 1044: the congregation the slot's speaker visits; false for a slot without speaker or a
// congregation no longer in the table.
bool setSlotCongregation(CObDoc& doc, int weekIndex, int entry, int congId);

// Button 1043: the talk list opens on the record of the slot's speaker (nullopt: the slot has no
// speaker or he is no longer in the brother table, so there are no talks of his to choose from).
std::optional<BrotherRecord> slotSpeakerRecord(CObDoc& doc, int weekIndex, int entry);
// What must be written after the talk list closed: his talks as the list left them.
struct BrotherTalksWrite
{
    int brother = 0;
    std::uint8_t talks[32]{};
};
// Takes `chosenTalk` (1..256; 0 = nothing chosen, the talk stays) into the slot and returns the
// write of his prepared talks when the list changed them (CObDoc::RewriteBrotherTalks).
std::optional<BrotherTalksWrite> setSlotTalk(CObDoc& doc, int weekIndex, int entry, int chosenTalk,
                                             const BrotherRecord& edited);

// One side of an exchange: a week index and an entry of its slot list.
struct SlotRef
{
    int week = 0;
    int entry = 0;
    bool operator==(const SlotRef&) const = default;
};
// Button 1110 "Echanje" is offered for a slot with a speaker.
bool canStartOutgoingExchange(const CObDoc& doc, int weekIndex, int entry);
enum class OutgoingExchange
{
    Swapped,      // the two slots swapped speaker, congregation and talk; both weeks packed; ends
    SameWeek,     // the exchange needs another week: nothing changes
    NoSource,     // the source slot has no speaker any more: nothing changes
    NoFreeSlot,   // " +..." of a week whose six slots are used: nothing changes
    OverseerVisit // " +..." of a circuit overseer visit week, where nobody is sent out: nothing changes
};
// Button 1111.
OutgoingExchange exchangeOutgoingSlots(CObDoc& doc, SlotRef source, SlotRef target);
// The message that explains a refused exchange, 0 for none.
int outgoingExchangeRefusal(OutgoingExchange result);

struct OutgoingControls
{
    Shown exchangePrompt;    // 1165: only during an exchange, names the source
    std::string date;        // 1091
    bool add = false;        // 1045: not in an overseer visit week nor during an exchange
    bool replace = false;    // 1046
    bool remove = false;     // 1047
    Shown talk;              // 1043
    Shown congregation;      // 1044
    bool starLegend = false; // 1127: while a star is seen, unless button 4 takes its place
    Shown availability;      // 4
    Shown speakerHistory;    // 3
    Shown exchange;          // 1110: "Echanje" or "Anile Echanj la"
    Shown perform;           // 1111: "Echanje name (date) <-> name (date)" to another week
    Shown conflict;          // 1148: while a conflict is seen; names the slot's own conflict
    bool contact = false;    // 1109
};
OutgoingControls outgoingControls(CObDoc& doc, int weekIndex, int entry, std::optional<SlotRef> exchange,
                                  bool starSeen, bool conflictSeen);
// The text of control 1148 when the speaker of the entry holds another duty or is sent out in an
// assembly or other event week, nullopt otherwise.
std::optional<std::string> outgoingConflictText(CObDoc& doc, int weekIndex, int entry);
