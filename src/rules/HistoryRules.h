#pragma once
// The lines of the talk and speaker history views, built from the week window in one pass each.
// Week values here are week indexes; a week outside the window reads as an empty week. Names are
// looked up through id maps built once per fill, so long tables stay fast. Qt-free.
#include <string>
#include <vector>

class CObDoc;

struct HistoryLine
{
    std::string text;
    int weekIndex = 0;
    int place = -1; // outgoing place 0..5; -1 for a talk given in the local congregation
    int talk = 0;
    int speaker = 0; // brother id
    int cong = 0;    // the speaker's congregation, or the destination of an outgoing talk
    // The dialog's answer: the week index in the lower 16 bits, the outgoing place in the upper.
    int itemData() const { return place < 0 ? weekIndex : (place << 16) | weekIndex; }
};

struct HistoryChoice
{
    std::string text;
    int data;
};

// --- Local talk history ---

struct LocalHistoryQuery
{
    bool outgoing = false; // the local brothers' talks elsewhere, not the visiting speakers'
    bool chooser = false;  // the upcoming weeks, earliest first
    int talk = 0;          // talk filter, 0 = every talk
    int speaker = 0;       // speaker filter (brother id, outgoing only), 0 = every speaker
};

// Normally week indexes first shown week + 20 down to the oldest; in chooser mode from the week
// before the first shown week up to first shown week + 19.
std::vector<HistoryLine> localHistoryLines(CObDoc& doc, const LocalHistoryQuery& q);
// The weeks (first shown week + 20 back to the oldest held) in which `speaker` was the visiting
// speaker.
int visitingWeekCount(const CObDoc& doc, int speaker);
// "Tout" (data 0), then the number text of every talk 1..200 whose title is longer than 9
// characters (data: the talk number).
std::vector<HistoryChoice> historyTalkChoices(const CObDoc& doc);
// "Tout Oratè" (data 0), then every local brother with the outgoing-speaker role (data: his id).
std::vector<HistoryChoice> outgoingSpeakerChoices(const CObDoc& doc);
// Label 244 of a selected line: TalkText(talk, TalkParts::Number).
std::string lineTalkTitle(const CObDoc& doc, const HistoryLine& line);
// Caption of the speaker history button, "Montre Istwa - name".
std::string showHistoryText(const CObDoc& doc, int speaker);

// --- Speaker history ---

// "Tout Sikonskripsyon" (data 0), then the circuits (data: circuit id).
std::vector<HistoryChoice> circuitChoices(const CObDoc& doc);
// Circuit 0: "Tout Kongregasyons" then every congregation. Otherwise "n Kongregasyon nan
// Sikonskripsyon <name>" then the congregations of that circuit. Data: table index + 1, 0 = none.
std::vector<HistoryChoice> congregationChoices(const CObDoc& doc, int circuit);
// Brothers whose congregation lies in `circuit` (0 = any) and is `cong` (id, 0 = any); brothers of
// the local congregation who give no talk are left out. "surname, first" [+ " ( MS ) "]; data:
// table index.
std::vector<HistoryChoice> historyBrotherChoices(const CObDoc& doc, int circuit, int cong);
// His weeks, latest first, from first shown week + 52: as visiting speaker "week\ttalk number";
// for a brother of the local congregation also his outgoing places "week  ( kap Soti )\ttalk".
std::vector<HistoryLine> brotherHistoryLines(CObDoc& doc, int brotherIndex);
// "Istwa - first surname - congregation" (the congregation only when found).
std::string brotherHistoryCaption(const CObDoc& doc, int brotherIndex);
// Label 244: FormatWeek(week, with year) + " - " + TalkText(talk, TalkParts::Number).
std::string historyLineTitle(CObDoc& doc, const HistoryLine& line);
// Label 1044: "nan <destination>" for an outgoing line, empty otherwise.
std::string historyLineDestination(const CObDoc& doc, const HistoryLine& line);
