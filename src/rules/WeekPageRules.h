#pragma once
// Pieces shared by the editing week pages (local talks and outgoing speakers): the 26 lines of a
// page with the marks seen while building them, a control's visibility and text, and lookups by
// id that read a missing talk, brother or congregation as nothing. Qt-free; never shows a message.
#include "rules/ScheduleRules.h"
#include "store/DocEntries.h"
#include "store/MasterRecords.h"

#include <string>
#include <vector>

class CObDoc;

// The lines of the 26 weeks of a page, in row order.
struct PageLines
{
    std::vector<std::string> lines;
    bool starSeen = false;
    bool conflictSeen = false;
};

// A control that is shown with a text, or hidden (its text then means nothing).
struct Shown
{
    bool visible = false;
    std::string text;
    bool operator==(const Shown&) const = default;
};

// The entry of brother id / congregation id `id`, nullptr for 0 and for an id no longer in the table.
const BrotherEntry* brotherById(const CObDoc& doc, int id);
const CongEntry* congById(const CObDoc& doc, int id);
// The talk with number `talk`, nullptr for 0 and for a talk not (or no longer) in the talk table.
const TalkRecord* talkByNumber(const CObDoc& doc, int talk);
// Its number text ("12", "S-31"); "" for no talk and for a talk not in the talk table.
std::string talkNumberText(const CObDoc& doc, int talk);

// The "* " / "# " mark of a person (personMark); an id no longer in the brother table has none.
PersonMark speakerMark(const CObDoc& doc, int brother, int weekIndex, int excludedDuty);

// Button 4: "Montre Disponibilite - name" when `brother` is not available in week index `weekIndex`.
Shown availabilityButton(CObDoc& doc, int brother, int weekIndex);
// Button 3: "Montre Istwa - name" when the brother was scheduled in or out before week index `weekIndex`.
Shown speakerHistoryButton(CObDoc& doc, int brother, int weekIndex);
