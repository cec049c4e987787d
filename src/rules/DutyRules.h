#pragma once
// Rules of the local duties (chairman, reader, host) that need no widget: which weeks need the duty,
// open and closed weeks, runs of weeks, the automatic choices in rotation, clearing a run and
// swapping two holders. Every change is stored with StoreWeek at once. Qt-free; never shows a message.
#include "store/DocEntries.h"
#include "store/ScheduleRecords.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CObDoc;

enum class Duty
{
    Chairman,
    Reader,
    Host
};

// What sets the chairman and reader pages (and the hospitality page) apart.
struct DutyTraits
{
    int roleCode;             // bit number of the role flags, argument of ChooseAutomatically; 0: host
    std::uint16_t roleFlag;   // the role flag itself (1 << roleCode); 0: host
    int conflictRole;         // the duty ConflictRole leaves out; 0: host (no duty in that sense)
    std::uint16_t permission; // the event permission that keeps the duty in an event week
    bool visitNeverNeeds;     // a circuit overseer visit never needs it, whatever its permission
    int starLegendText;       // 0: the page has no marks
    int swapPromptText;       // 0: the page has no swap
    int lastWordText;         // names the duty at the end of the conflict text
};
const DutyTraits& dutyTraits(Duty duty);
// The duty whose role code is `roleCode` (2 chairman, 4 reader).
std::optional<Duty> dutyOfRoleCode(int roleCode);

// The holder of the duty in a week record: a brother id, or a volunteer id for the host; 0 none.
int holderOf(const HistoryRecord& r, Duty duty);
void setHolderOf(HistoryRecord& r, Duty duty, int id);
// The display name of a holder ("" for 0 and for an id no longer in its table).
std::string holderName(const CObDoc& doc, Duty duty, int id);

// Whether an event week (or an ordinary one) needs the duty: never an assembly week, a circuit
// overseer visit or other event only with its permission (a visit never for the reader).
bool dutyNeeded(std::uint16_t flags, Duty duty);
// An open week has no holder and needs the duty; every other week is closed.
bool isOpenWeek(const CObDoc& doc, Duty duty, int weekIndex);

// The local brothers, empty when the local congregation is none or no longer in the table.
const std::vector<LocalBrotherEntry>& effectiveLocalBrothers(const CObDoc& doc);

// First week of the run that ends at week index `week`: the week after the first closed week
// found scanning back from it to F - 2 (F = the first shown week); when none is closed the run
// starts at F (chairman, reader: the first listed week is left out) or F - 1 (host).
int adjustedRunStart(const CObDoc& doc, Duty duty, int week);
// The last week index of the run of held weeks from `week` on: the week before the first week
// without holder, or the last listed week when every week up to it has one.
int heldRunEnd(const CObDoc& doc, Duty duty, int week);

// The brother for the chairman (role code 2) or reader (4) of week index `week`, 0 when no one
// qualifies or the week does not need the duty: among the local brothers who are not suspended, are
// available, hold no duty that week and have the role, the first who never held it since week
// index 101, else the one whose last turn lies furthest back (ties to the earlier in the table).
int ChooseAutomatically(const CObDoc& doc, int week, int roleCode);
// The volunteer for the host of week index `week`, 0 when none: the same rotation over the
// volunteers in list order, leaving out those marked inactive with '~'.
int ChooseHost(const CObDoc& doc, int week);
// The automatic choice for the duty.
int chooseFor(const CObDoc& doc, Duty duty, int week);

// Button 1100 on a week without holder: fills the run from its adjusted start up to `week` in
// increasing order, each choice seeing the earlier ones. Returns the weeks whose holder changed.
std::vector<int> chooseRun(CObDoc& doc, Duty duty, int week);
// Button 1100 on a held week: removes the holder from `week` and every following held week.
void clearRun(CObDoc& doc, Duty duty, int week);
// Sets (or, with 0, removes) the holder of one week: the manual choice.
void setHolder(CObDoc& doc, Duty duty, int week, int id);

// A change made by planning: the week and its new holder.
struct PlannedWeek
{
    int week;
    int holder;
};
// Fills every open week among `count` weeks from week index `first`, in increasing order, with
// the automatic choice; weeks where nobody qualifies stay open.
std::vector<PlannedWeek> planWeeks(CObDoc& doc, Duty duty, int first, int count);

// Button 1165: starts a swap from `week` when it has a holder; pressed during a swap, or on a week
// without holder, it cancels. Returns the new swap source.
std::optional<int> toggleSwap(const CObDoc& doc, Duty duty, std::optional<int> source, int week);
// Selection of `week` during a swap from `source`: a held week swaps the two holders (stored) and
// ends the swap; a week without holder leaves it waiting. Returns the new swap source.
std::optional<int> completeSwap(CObDoc& doc, Duty duty, int source, int week);
