#pragma once
// The letters of the report view, one page each: the assignment notice that tells a local brother
// where and when he gives a talk in another congregation, and the reminder letter to a visiting
// speaker. Qt-free; draws only through the Surface.
#include "reports/PageLayout.h"
#include "rules/BrotherRules.h"

#include <string>
#include <vector>

class CObDoc;

// Why the letter to the visiting speaker of week index `week` cannot be written, empty when it can:
// the week has no speaker or no talk, no local congregation is chosen, or its record or the
// speaker's cannot be read.
std::string incomingLetterProblem(CObDoc& doc, int week);
// Why the notice of outgoing place `slot` (0..5) of week index `week` cannot be written, empty
// when it can: no local brother goes out in that place.
std::string outgoingNoticeProblem(const CObDoc& doc, int week, int slot);

// The letter's sentence of the local meeting time. For the language "ptg" only, " às 1" at a
// position above 10 becomes " à 1" unless a 0, 1 or 2 follows it (one o'clock, not ten to twelve).
std::string meetingTimeSentence(const std::string& time, const std::string& languageCode);
// "( Samdi )": the destination's weekday when it is not the local one, else empty. Day codes are
// 1..7 for Monday..Sunday; 0 (and any code out of range) counts as Sunday.
std::string weekdayLine(int destinationCode, int localCode);
// `text` broken at its blanks into lines at most `width` wide in the target's current font; the
// blanks at a break are dropped, a word wider than a line is broken inside it.
std::vector<std::string> wrapText(Surface& target, const std::string& text, int width);

// A brother's record from the brother file and the contact lines of it and his contact record;
// false (and no lines) when brother `id` is not there or his record cannot be read.
bool readContact(CObDoc& doc, int id, BrotherRecord& record, contact::ContactLines& lines);

// The day code the notice's date is shifted to: the meeting day of congregation `congId` in week
// index `week` (Sunday for its code 0), from its record or else its table entry; 0 (the local day)
// for a congregation that is not there.
int noticeDayCode(CObDoc& doc, int week, int congId);

// The notice of outgoing place `slot` of week index `week`; returns 1, its page count.
int DrawOutgoingNotice(Surface& target, const ReportContext& context, int week, int slot);
// The letter to the visiting speaker of week index `week`; nothing is drawn when
// incomingLetterProblem names a fault. Returns 1.
int DrawIncomingLetter(Surface& target, const ReportContext& context, int week);
