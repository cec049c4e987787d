#pragma once
// What the chairman, reader and hospitality pages show, without a widget: their 26 lines with the
// marks seen, the row they open on, and the texts and visibility of their controls for the
// selected week. The changes themselves are in DutyRules. Qt-free; never shows a message.
#include "rules/DutyRules.h"
#include "rules/RoleListRules.h"
#include "rules/WeekPageRules.h"

#include <optional>
#include <string>
#include <vector>

class CObDoc;

// The sheet page of a duty.
SheetPage dutySheetPage(Duty duty);
// List headings and tab stops of the page of a duty.
std::vector<std::string> dutyPageHeadings(Duty duty);
std::vector<int> dutyPageTabStops();

// The lines of the 26 weeks from week index `firstWeekIndex`: label, then the event kind of a week
// without the duty, or the holder with his "* " / "# " mark (hosts carry no marks).
PageLines dutyPageLines(CObDoc& doc, Duty duty, int firstWeekIndex);
// The first row whose week is open; row 0 when there is none.
int dutyInitialRow(const CObDoc& doc, Duty duty, int firstWeekIndex);

struct DutyControls
{
    Shown swap;             // 1165 "Chanje name" / "Anile Echanj la" (chairman and reader only)
    Shown run;              // 1100 "Chwazi Otomatikman ..." or "Efase ..."
    bool manual = false;    // 1099 "Chwazi Manyèlman"
    std::string swapPrompt; // 1168: names the holder of the swap source during a swap
    Shown legend;           // 1128 / 1130: the star legend, or the holder's unavailable week
    Shown conflict;         // 1148: "# Konfli Orè", naming the holder's other duty when he has one
};
// The controls for selected week index `week`; `swapSource` is the week a swap started from.
DutyControls dutyControls(CObDoc& doc, Duty duty, int week, std::optional<int> swapSource, bool starSeen,
                          bool conflictSeen);
// The text of 1148 when the holder of `week` holds another duty, nullopt otherwise.
std::optional<std::string> dutyConflictText(CObDoc& doc, Duty duty, int week);

// The role list of the manual choice of a chairman or reader: his role, the week, the holder.
RoleListSetup manualChoiceSetup(const CObDoc& doc, Duty duty, int week);
// The row of the hospitality list (in choose mode) that the manual choice of a host opens on: the
// week's host, the first entry when the week has none or its host has left the list.
int hostChoiceRow(const CObDoc& doc, int week);
