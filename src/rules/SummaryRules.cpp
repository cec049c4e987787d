/*
 * Works out the schedule's summary grid: the state, date and column texts of each week, the
 * legend, and the geometry that maps a point back to a page and row. summaryRow joins WeekState
 * with one of two column sets, the normal or the duties view, and both rest on IsAvailable and
 * ConflictRole. An argument named week is an index, while firstWeek is a week number, one higher.
 * Positions come from integer divisions of the width and height, which the layout functions and
 * summaryHit must share.
 */
#include "rules/SummaryRules.h"

#include "rules/ScheduleQueries.h"
#include "rules/WeekLines.h"
#include "rules/WeekPageRules.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>

using namespace week_flags;
using namespace week_state;

namespace {

constexpr int kWindowStep = 10;
constexpr int kFurthestAhead = 150;
constexpr unsigned kRowDate = kShortMonth;
constexpr std::size_t kShortestEventText = 5; // a longer event text replaces the kind's label

// clang-format off
constexpr Rgb kPalette[] = {{128, 128, 0}, {128, 255, 128}, {255, 255, 87}, {255, 150, 150},
                            {135, 220, 255}, {255, 150, 255}, {255, 255, 87}};
// clang-format on

bool hasOutgoing(const HistoryRecord& r)
{
    // The first slot stands for all six: a week with an empty first slot counts as sending nobody,
    // whatever the later slots hold.
    return r.outSpeaker[0] != 0;
}

// Rules 3 and 4: the first brother sent in or out who is unavailable (3) or in conflict (5).
int speakerTrouble(const CObDoc& doc, const HistoryRecord& r, int week)
{
    // The incoming speaker is checked first, then the slots in order, and the first trouble found
    // is returned. So a conflict of the first outgoing brother hides the unavailability of a
    // second one.
    if (r.incoming != 0) {
        if (!doc.IsAvailable(r.incoming, week + 1))
            return kUnavailable;
        if (ConflictRole(doc, r.incoming, week, duty::kIncoming) != duty::kNone)
            return kConflict;
    }
    for (const std::uint16_t speaker : r.outSpeaker) {
        if (speaker == 0)
            continue;
        if (!doc.IsAvailable(speaker, week + 1))
            return kUnavailable;
        if (ConflictRole(doc, speaker, week, duty::kOutgoing) != duty::kNone)
            return kConflict;
    }
    // WeekState tests this result as a condition, so kEmpty has to be 0 to mean no trouble.
    return kEmpty;
}

// r.cong is not looked at, so a week with only a congregation chosen still counts as empty.
bool isEmptyWeek(const HistoryRecord& r)
{
    return r.talk == 0 && r.incoming == 0 && !hasOutgoing(r) && r.chairman == 0 && r.host == 0 &&
           r.reader == 0 && !(r.flags & kOverseerVisit);
}

// `excluded` is the duty the column itself shows; without it each brother would conflict with his
// own entry. A brother who is both incoming speaker and chairman gets Conflict in both columns,
// unless he is unavailable, which wins.
NameColour dutyColour(const CObDoc& doc, int brother, int week, int excluded)
{
    if (brother == 0)
        return NameColour::Normal;
    if (!doc.IsAvailable(brother, week + 1))
        return NameColour::Unavailable;
    if (ConflictRole(doc, brother, week, excluded) != duty::kNone)
        return NameColour::Conflict;
    return NameColour::Normal;
}

SummaryText speakerColumn(const CObDoc& doc, const HistoryRecord& r, int week)
{
    SummaryText t;
    if (!(r.flags & kEventKinds)) {
        t.text = doc.BrotherNameById(r.incoming, false);
        t.colour = dutyColour(doc, r.incoming, week, duty::kIncoming);
        if (r.incoming != 0 && t.colour == NameColour::Normal && !r.confirmed)
            t.colour = NameColour::Unconfirmed;
    } else {
        t.text = specialWeekLabel(r.flags);
        // FindEvent gives a 1-based position, so the table is read at event - 1 and 0 or less
        // means no record.
        const int event = doc.FindEvent(week);
        if ((r.flags & kEventKinds) == kOtherEvent && event > 0) {
            const std::string name = getText(doc.events().events()[event - 1].name);
            if (name.size() > kShortestEventText)
                t.text = name;
        }
    }
    if (r.cong != 0 && t.text.empty())
        t.text = "  ?";
    return t;
}

SummaryText outgoingColumn(const CObDoc& doc, const HistoryRecord& r, int week)
{
    if (!hasOutgoing(r))
        return {};
    const std::string talk = talkNumberText(doc, r.outTalk[0]);
    SummaryText t;
    t.text = doc.BrotherNameById(r.outSpeaker[0], false) + " ( " + (talk.empty() ? "???" : talk) + " ) ";
    if (r.outSpeaker[1] != 0)
        t.text += "  + ...";
    t.colour = dutyColour(doc, r.outSpeaker[0], week, duty::kOutgoing);
    if (t.colour == NameColour::Normal && (r.flags & (kAssembly | kOtherEvent)))
        t.colour = NameColour::Conflict; // sent out while the congregation has its own event
    return t;
}

std::vector<SummaryText> normalColumns(const CObDoc& doc, const HistoryRecord& r, int week)
{
    std::vector<SummaryText> columns;
    columns.push_back(speakerColumn(doc, r, week));
    std::string talk = talkNumberText(doc, r.talk);
    if (r.cong != 0 && r.talk == 0)
        talk = " ?";
    columns.push_back({talk});
    const auto mark = [](bool set) { return std::string(set ? "X" : ""); };
    columns.push_back({mark(r.chairman != 0), dutyColour(doc, r.chairman, week, duty::kChairman)});
    columns.push_back({mark(doc.options().hospitality && r.host != 0)});
    const bool reader = doc.options().readers && r.reader != 0;
    columns.push_back(
        {mark(reader), reader ? dutyColour(doc, r.reader, week, duty::kReader) : NameColour::Normal});
    columns.push_back(outgoingColumn(doc, r, week));
    return columns;
}

std::vector<SummaryText> dutiesColumns(const CObDoc& doc, const HistoryRecord& r, int week)
{
    std::vector<SummaryText> columns;
    columns.push_back(
        {doc.BrotherNameById(r.chairman, false), dutyColour(doc, r.chairman, week, duty::kChairman)});
    columns.push_back({doc.options().hospitality && r.host != 0 ? doc.VolunteerNameById(r.host) : ""});
    // The else branch still pushes an empty entry, so that this view keeps three columns to match
    // its lines and headings.
    if (doc.options().readers && r.reader != 0)
        columns.push_back(
            {doc.BrotherNameById(r.reader, false), dutyColour(doc, r.reader, week, duty::kReader)});
    else
        columns.push_back({});
    return columns;
}

// Divides separately, as summaryRowTop does, so both round alike: height 840 gives 40 + 30 = 70,
// the top of row 0.
int firstLine(int height)
{
    return height / 21 + height / 28;
}

} // namespace

// The first matching test wins. An event week is decided by its first outgoing slot alone, an
// empty week stops before the completeness tests, and trouble with a speaker outranks any missing
// duty. Reordering the tests changes the state of weeks that match more than one.
int WeekState(const CObDoc& doc, int week)
{
    const HistoryRecord& r = doc.weeks().WeekRecord(week);
    if (r.flags & (kAssembly | kOtherEvent))
        return hasOutgoing(r) ? kConflict : kComplete;
    if (isEmptyWeek(r))
        return kEmpty;
    if (const int trouble = speakerTrouble(doc, r, week))
        return trouble;
    if (hasOutgoing(r) && (r.outTalk[0] == 0 || r.outCong[0] == 0))
        return kOutgoingIncomplete;
    // A duty whose scheduling is off counts as done, so it cannot hold a week back.
    const bool hostDone = r.host != 0 || !doc.options().hospitality;
    const bool readerDone = r.reader != 0 || !doc.options().readers;
    if (r.talk != 0 && r.incoming != 0 && r.chairman != 0 && hostDone && readerDone)
        return r.confirmed ? kComplete : kUnconfirmed;
    // A visit week is complete once it has what its permissions keep; the host only counts while
    // hospitality is scheduled at all.
    if ((r.flags & kOverseerVisit) && (r.chairman != 0 || !(r.flags & kKeepChairman)) &&
        (hostDone || !(r.flags & kKeepHost)))
        return kComplete;
    return kIncomplete;
}

Rgb paletteColour(int index)
{
    return index >= 0 && index < static_cast<int>(std::size(kPalette)) ? kPalette[index] : kPalette[0];
}

std::optional<Rgb> nameRgb(NameColour colour)
{
    switch (colour) {
    case NameColour::Unavailable:
        return Rgb{255, 0, 0};
    case NameColour::Unconfirmed:
        return Rgb{0, 0, 255};
    case NameColour::Conflict:
        return Rgb{200, 2, 200};
    case NameColour::Normal:
        break;
    }
    return std::nullopt;
}

const std::array<LegendEntry, 4>& legendEntries()
{
    // legendShown addresses the incomplete entry as index 2, so the order matters. A hex digit
    // typed right after \xE8 would become part of the escape.
    static const std::array<LegendEntry, 4> entries{{{"Konpl\xE8", kComplete},
                                                     {"Orat\xE8 Lokal poko Konfime", kUnconfirmed},
                                                     {"Enkonpl\xE8", kIncomplete},
                                                     {"Orat\xE8 pa Disponib", kUnavailable}}};
    return entries;
}

std::array<bool, 4> legendShown(const std::vector<int>& states)
{
    std::array<bool, 4> shown{};
    for (const int s : states) {
        if (s == kOutgoingIncomplete)
            shown[2] = true; // shares the yellow of an incomplete week
        // Flags are only ever set here, so repeated states do no harm, and a state without a
        // legend entry changes nothing.
        for (std::size_t i = 0; i < shown.size(); ++i)
            shown[i] = shown[i] || legendEntries()[i].colour == s;
    }
    return shown;
}

std::vector<int> summaryStates(const CObDoc& doc, int firstWeek)
{
    std::vector<int> states;
    for (int i = 0; i < kSummaryRows; ++i)
        states.push_back(WeekState(doc, firstWeek - 1 + i));
    return states;
}

std::string viewButtonText(bool on)
{
    return LoadString(on ? str::kBackView : str::kDutiesView);
}

std::string initialViewButtonText()
{
    return "Apiye ENTER oubyen Klike Bouton sa pou w\xE8 Prezidan - Ospitalite - Lekt\xE8 ( P - O - L )";
}

std::string startsOnText(CObDoc& doc, int firstWeek)
{
    return FormatString(str::kStartsOn, doc.calendar().FormatWeek(firstWeek, kRowDate, 0));
}

std::vector<int> summaryHeaderYears(const CObDoc& doc, int firstWeek)
{
    const int first = doc.calendar().MeetingYearOfWeek(firstWeek - 1);
    const int last = doc.calendar().MeetingYearOfWeek(firstWeek - 1 + kSummaryRows - 1);
    return last == first ? std::vector<int>{first} : std::vector<int>{first, last};
}

int movedFirstWeek(int firstWeek, int delta, int historyBase, int currentWeek)
{
    // Near the start the step is cut short: with base 100, week 110 takes a full step to 100 and
    // week 109 also lands on 100, so the result never falls below the base.
    if (delta < 0)
        return firstWeek > historyBase + kWindowStep - 1 ? firstWeek - kWindowStep : historyBase;
    if (delta > 0) // never past the limit, even from a first week off the 10-week steps
        return std::min(firstWeek + kWindowStep, currentWeek + kFurthestAhead);
    return firstWeek;
}

SummaryWeeks summaryFirstWeeks(int historyBase, int currentWeek)
{
    return {historyBase, currentWeek + kFurthestAhead - 1};
}

SummaryRow summaryRow(CObDoc& doc, int week, bool dutiesView)
{
    SummaryRow row;
    row.state = WeekState(doc, week);
    row.date = doc.calendar().FormatWeek(week + 1, kRowDate, 0);
    const HistoryRecord r = doc.weeks().WeekRecord(week);
    row.columns = dutiesView ? dutiesColumns(doc, r, week) : normalColumns(doc, r, week);
    return row;
}

// The x positions of the vertical lines. Width 880 gives 88, 388, 480, 520, 560, 600 in the normal
// view and 88, 388, 600 in the duties view. summaryHit indexes this vector by position, so adding
// or reordering lines means changing its zones too.
std::vector<int> summaryLines(int width, bool dutiesView)
{
    const int w22 = width / 22;
    if (dutiesView)
        return {width / 10, 4 * (width / 9), 15 * w22};
    return {width / 10, 4 * (width / 9), 12 * w22, 13 * w22, 14 * w22, 15 * w22};
}

std::vector<SummaryColumn> summaryColumns(int width, bool dutiesView)
{
    const int w22 = width / 22;
    // p puts the headings just right of their lines: width 880 gives 484 beside the line at 480,
    // and each further w22 of 40 keeps that gap.
    const int p = width / 2 + width / 20;
    if (dutiesView)
        return {{width / 9, false, width / 8, str::kChairman},
                {width / 3 + width / 8, false, width / 2 - width / 24, str::kHospitality},
                {p + 3 * w22, false, p + 3 * w22, str::kReader}};
    return {{width / 9, false, width / 8, str::kLocalSpeaker},
            {width / 2, true, width / 2 - width / 24, str::kTalkColumn},
            {p, false, p, str::kChairmanLetter},
            {p + w22, false, p + w22, str::kHostLetter},
            {p + 2 * w22, false, p + 2 * w22, str::kReaderLetter},
            {p + 3 * w22, false, p + 3 * w22, str::kOutgoingSpeaker}};
}

int summaryHeaderHeight(int height)
{
    // Reaches slightly into row 0: height 840 gives 70 + 30 / 11 = 72, so a click at y 71 still
    // counts as the header.
    return firstLine(height) + (height / 28) / 11;
}

int summaryRowTop(int row, int height)
{
    return (row + 1) * (height / 21) + height / 28;
}

int summaryTextTop(int row, int height, int borderHeight)
{
    return summaryRowTop(row, height) + borderHeight;
}

CellRect summaryCell(int row, int width, int height)
{
    // One pixel taller than a row, so neighbours overlap by one: height 840 gives 51 to 92 for row
    // 0 and 91 to 132 for row 1.
    return {0, (row + 1) * (height / 21) + 11, width / 10 + 1, (row + 2) * (height / 21) + 12};
}

CellRect summaryOutgoingBand(int row, int width, int height)
{
    CellRect band = summaryCell(row, width, height);
    band.left = 15 * (width / 22);
    band.right = width;
    return band;
}

std::optional<GridHit> summaryHit(int x, int y, int width, int height, bool dutiesView, bool hospitality,
                                  bool readers)
{
    if (x < 0 || y < 0 || x >= width || y >= height)
        return std::nullopt;
    // Zones lie strictly between the painted lines that bound them.
    const std::vector<int> lines = summaryLines(width, dutiesView);
    std::optional<SheetPage> page;
    // The date column opens nothing in this view, and a zone whose scheduling is off leaves `page`
    // empty.
    if (dutiesView) {
        if (x > lines[0] && x < lines[1])
            page = SheetPage::Chairman;
        else if (x > lines[1] && x < lines[2] && hospitality)
            page = SheetPage::Hospitality;
        else if (x > lines[2] && readers)
            page = SheetPage::Reader;
    } else {
        if (x < lines[2]) // date, speaker and talk columns
            page = SheetPage::LocalTalks;
        else if (x > lines[2] && x < lines[3])
            page = SheetPage::Chairman;
        else if (x > lines[3] && x < lines[4] && hospitality)
            page = SheetPage::Hospitality;
        else if (x > lines[4] && x < lines[5] && readers)
            page = SheetPage::Reader;
        else if (x > lines[5])
            page = SheetPage::Outgoing;
    }
    if (!page)
        return std::nullopt;
    if (y < summaryHeaderHeight(height))
        return GridHit{*page, std::nullopt};
    // With height 840, y 115 gives (115 - 70) / 40 = row 1. The header test above keeps the
    // difference from going negative, max avoids a division by zero for heights under 21, and min
    // counts the strip below the last row as that row.
    const int row = std::min((y - firstLine(height)) / std::max(height / 21, 1), kSummaryRows - 1);
    return GridHit{*page, row};
}
