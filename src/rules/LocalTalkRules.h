#pragma once
// Rules of the local talks page (CTabPage) that need no widget: the line of a week, the row the
// page opens on, the three progress marks, setting, clearing and exchanging a week's visit, the
// pickers' titles and the texts and visibility of the page's controls. Every change is stored
// with StoreWeek at once, so the in-use bit of the week is always current. Qt-free; never shows
// a message.
#include "rules/WeekLines.h"
#include "rules/WeekPageRules.h"

#include <optional>
#include <string>
#include <vector>

class CObDoc;

// Nine stops: week, talk, speaker, congregation, then the three boxes "[ X ]" of the marks.
std::vector<int> localTalkTabStops();
// Heading k stands over column k; the columns that close a box have none.
std::vector<std::string> localTalkHeadings();

// The line of week index `weekIndex`: label, talk number, speaker with his "* " / "# " mark,
// congregation and the three boxes; a special week shows only its kind.
WeekLine localTalkLine(CObDoc& doc, int weekIndex);
PageLines localTalkLines(CObDoc& doc, int firstWeekIndex);
// The first row whose week lacks a talk or a speaker and is neither an assembly nor a circuit
// overseer visit (another special event does not stop it); row 0 when there is none.
int localTalkInitialRow(const CObDoc& doc, int firstWeekIndex);

enum class TalkMark
{
    Requested, // "Mande"
    Confirmed, // "Konfime"
    Reminder   // "Rapèl"
};
// The mark whose box is column `column` of a line (the column under a click), nullopt elsewhere.
std::optional<TalkMark> talkMarkOfColumn(int column);
// Ticks or unticks a mark of the week in row `row`. A ticked mark holds the first shown week
// number (firstWeekIndex + 1). Unticking "Mande" clears all three; unticking "Konfime" clears
// "Rapèl" too; "Rapèl" goes alone. False when nothing changed: a special week has no boxes.
bool toggleTalkMark(CObDoc& doc, int firstWeekIndex, int row, TalkMark mark);

// The choices of the pickers. Each keeps the rest of the week as it is and is refused (false,
// nothing changed) in a special week or outside the window.
// Talk 0 clears the talk (the talk picker's OK without a selection).
bool setIncomingTalk(CObDoc& doc, int weekIndex, int talk);
// The speaker and his congregation; refused for a brother no longer in the table.
bool setIncomingSpeaker(CObDoc& doc, int weekIndex, int brotherId);
// The congregation; a speaker who does not belong to it is taken off the week. Refused for a
// congregation no longer in the table.
bool setIncomingCongregation(CObDoc& doc, int weekIndex, int congId);
// Clears talk, speaker, congregation and the three marks (a special week too).
void clearIncomingWeek(CObDoc& doc, int weekIndex);

// Only a week with talk, speaker and congregation can start an exchange (button 1079 "Echanje").
bool canStartLocalExchange(const CObDoc& doc, int weekIndex);
enum class LocalExchange
{
    Swapped,    // talk, speaker and congregation swapped, the marks of both weeks cleared; ends
    SameWeek,   // the source itself was chosen: nothing changes; ends
    KeepWaiting // a special week cannot take part: nothing changes, the exchange goes on
};
// Completes an exchange from week `source` when week `target` is selected.
LocalExchange completeLocalExchange(CObDoc& doc, int source, int target);

// Texts and visibility of the page's controls for the selected week, by control id.
struct LocalTalkControls
{
    Shown exchangePrompt;       // 1165: only during an exchange, names the source's speaker
    bool starLegend = false;    // 1127: while a star is seen, unless button 4 takes its place
    Shown availability;         // 4
    Shown speakerHistory;       // 3
    Shown talkHistory;          // 5: hidden for a week without a talk
    bool chooseTalk = false;    // 1077
    bool chooseSpeaker = false; // 1078
    Shown congOrExchange;       // 1079: "Echanje" or "Chwazi Kongregasyon"
    Shown clearOrCancel;        // 1092: "Efase Chwa a" or "Anile Echanj la"
    std::string date;           // 1091
    std::string talk;           // 1090
    Shown conflict;             // 1148: while a conflict is seen; names the week's own conflict
    bool contact = false;       // 1109
};
LocalTalkControls localTalkControls(CObDoc& doc, int weekIndex, std::optional<int> exchangeSource,
                                    bool starSeen, bool conflictSeen);
// The text of control 1148 when the week's speaker holds another duty, nullopt otherwise.
std::optional<std::string> localTalkConflictText(CObDoc& doc, int weekIndex);

// What the pickers are opened with.
struct TalkPickSetup
{
    std::string title;
    int talk = 0;            // preselected
    int speaker = 0;         // filter: his prepared talks
    int congregation = 0;    // filter when there is no speaker
    bool wantedOnly = false; // "Sèlman Diskou nou vle" ticked: neither speaker nor congregation
};
TalkPickSetup talkPickSetup(CObDoc& doc, int weekIndex);
struct SpeakerPickSetup
{
    std::string title;
    int talk = 0;         // filter, 0 = none
    int speaker = 0;      // preselected
    int congregation = 0; // fixed congregation, 0 = none (also for one no longer in the table)
};
SpeakerPickSetup speakerPickSetup(CObDoc& doc, int weekIndex);
// The title of the congregation picker (the talk it is given is the week's talk).
std::string congPickTitle(CObDoc& doc, int weekIndex);
