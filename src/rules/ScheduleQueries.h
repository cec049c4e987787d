#pragma once
// Questions the schedule pages, pickers and reports ask of the week window and the brother
// table: who holds which duty in a week, and when a brother, talk or congregation was last
// scheduled. Every scan stays inside the week window. Qt-free; never shows a message.
class CObDoc;

// Duty codes: results of ConflictRole and its excluded duty.
namespace duty {
constexpr int kNone = 0;
constexpr int kIncoming = 1; // the visiting speaker of the local congregation
constexpr int kOutgoing = 2; // any of the six outgoing slots
constexpr int kChairman = 3;
constexpr int kReader = 4;
} // namespace duty

// The code of a duty other than `excluded` that brother id `brother` holds in week index
// `weekIndex`, checked in the order outgoing, incoming, chairman, reader; 0 for none, for
// brother 0 and for a week outside the window. The host is no duty here.
int ConflictRole(const CObDoc& doc, int brother, int weekIndex, int excluded);
// The weeks with any duty among week indexes c .. c + 54, c = the current week number: the
// 55 weeks after the current week (the current week itself is not looked at).
int AssignedWeekCount(const CObDoc& doc, int brother);

// The scans below return a week number, 0 when nothing is found. They look at week indexes from
// their start down to the history base + 1; a start beyond the window begins at its last row.
// Start: `from`, or the first shown week + 20 when from is 0.
int LastIncomingWeek(const CObDoc& doc, int brother, int from);
int LastOutgoingWeek(const CObDoc& doc, int brother, int from);
// Start: (`from`, or the first shown week when from is 0) + 52. Talk 0 is no talk: 0.
int LastTalkWeek(const CObDoc& doc, int talk, int from);
// Start: the first shown week + 25; weeks whose incoming speaker came from congregation id `cong`.
int LastCongregationVisit(const CObDoc& doc, int cong);

// `brotherIndex` is a position in the brother table (0-based), as the lists that ask hold it.
// Talk 0 asks whether he has prepared any talk at all.
bool CanGiveTalk(const CObDoc& doc, int brotherIndex, int talk);
// The brothers of congregation id `cong` for whom CanGiveTalk holds.
int SpeakerCount(const CObDoc& doc, int cong, int talk);
