/*
 * Works out the texts and visible controls of the three duty pages from the week records, without
 * changing any. dutyPageLines builds the list and gathers whether a star or conflict mark
 * occurred; dutyControls takes those two flags back with the selected week and the swap source.
 * Weeks are handled as zero-based indexes, while the calendar and the availability check take week
 * numbers, one higher.
 */
#include "rules/DutyPageRules.h"

#include "rules/ScheduleQueries.h"
#include "rules/WeekLines.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"

#include <algorithm>

namespace {

constexpr unsigned kButtonDate = kShortMonth;
constexpr unsigned kLegendDate = kWithYear;
constexpr unsigned kConflictDate = kShortMonth;

// Expects a week number, so callers holding an index add 1 first.
std::string weekText(CObDoc& doc, int weekNumber, unsigned options)
{
    return doc.calendar().FormatWeek(weekNumber, options, 0);
}

// 1100: clearing the held run from `week`, or choosing the open run that ends at it.
Shown runButton(CObDoc& doc, Duty duty, int week, int holder)
{
    // The range shown comes from the same run functions that clearRun and chooseRun use, so the
    // caption matches the weeks they go through. With weeks 210 to 212 held and 210 selected, it
    // names week numbers 211 and 213; a run of one week shows a single date.
    std::string text;
    if (holder != 0) {
        text = LoadString(str::kClearFrom) + weekText(doc, week + 1, kButtonDate);
        const int end = heldRunEnd(doc, duty, week);
        if (end > week)
            text += " - " + weekText(doc, end + 1, kButtonDate);
    } else {
        text = LoadString(str::kChooseAutomatically);
        const int start = adjustedRunStart(doc, duty, week);
        if (start < week)
            text += weekText(doc, start + 1, kButtonDate) + " - ";
        text += weekText(doc, week + 1, kButtonDate);
    }
    return {true, text};
}

// The star legend, or, for a holder who is not available, his name and the week.
Shown legend(CObDoc& doc, Duty duty, int week, int holder, bool starSeen)
{
    if (!starSeen)
        return {};
    if (doc.IsAvailable(holder, week + 1))
        return {true, LoadString(dutyTraits(duty).starLegendText)};
    std::string text = holderName(doc, duty, holder) + " " +
                       FormatString(str::kUnavailableMark, weekText(doc, week + 1, kLegendDate));
    // Replaces the stars in the whole text, the name included, so this notice contains no '*'.
    std::replace(text.begin(), text.end(), '*', '-');
    return {true, text};
}

} // namespace

SheetPage dutySheetPage(Duty duty)
{
    switch (duty) {
    case Duty::Chairman:
        return SheetPage::Chairman;
    case Duty::Reader:
        return SheetPage::Reader;
    case Duty::Host:
        break;
    }
    // Host ends up here through its break; without a default label, a compiler that checks enum
    // switches can point out a duty added later.
    return SheetPage::Hospitality;
}

std::vector<std::string> dutyPageHeadings(Duty duty)
{
    return weekLineHeadings(dutySheetPage(duty));
}

std::vector<int> dutyPageTabStops()
{
    return {70, 220, 230};
}

PageLines dutyPageLines(CObDoc& doc, Duty duty, int firstWeekIndex)
{
    PageLines page;
    for (int row = 0; row < kShownWeeks; ++row) {
        WeekLine line = weekLine(doc, dutySheetPage(duty), firstWeekIndex + row);
        // The marks add up over all rows, so one marked week is enough to show a legend for the
        // page.
        page.starSeen = page.starSeen || line.star;
        page.conflictSeen = page.conflictSeen || line.conflict;
        page.lines.push_back(std::move(line.text));
    }
    return page;
}

int dutyInitialRow(const CObDoc& doc, Duty duty, int firstWeekIndex)
{
    for (int row = 0; row < kShownWeeks; ++row)
        if (isOpenWeek(doc, duty, firstWeekIndex + row))
            return row;
    return 0;
}

std::optional<std::string> dutyConflictText(CObDoc& doc, Duty duty, int week)
{
    const DutyTraits& t = dutyTraits(duty);
    const int holder = holderOf(doc.WeekRecord(week), duty);
    // A duty whose conflict role is kNone, the host, skips the lookup and has no conflict text.
    const int c =
        t.conflictRole == duty::kNone ? duty::kNone : ConflictRole(doc, holder, week, t.conflictRole);
    if (c == duty::kNone)
        return std::nullopt;
    // Three lines result: the legend with the week, the holder, then his other duty beside the one
    // of this page.
    return LoadString(str::kConflictLegend) + "  " + weekText(doc, week + 1, kConflictDate) + "\n" +
           holderName(doc, duty, holder) + "\n" + LoadString(str::kDutyBase + c) + " - " +
           LoadString(t.lastWordText);
}

DutyControls dutyControls(CObDoc& doc, Duty duty, int week, std::optional<int> swapSource, bool starSeen,
                          bool conflictSeen)
{
    const DutyTraits& t = dutyTraits(duty);
    const HistoryRecord r = doc.WeekRecord(week);
    const int holder = holderOf(r, duty);
    // A swap source is ignored for a duty without a swap prompt, so a leftover one cannot hide the
    // host's run and manual buttons.
    const bool swapping = swapSource.has_value() && t.swapPromptText != 0;
    DutyControls c;
    if (!swapping && dutyNeeded(r.flags, duty)) {
        c.run = runButton(doc, duty, week, holder);
        c.manual = true;
    }
    if (t.swapPromptText == 0)
        return c; // the hospitality page has no marks and no swap
    if (swapping) {
        c.swap = {true, LoadString(str::kCancelExchange)};
        c.swapPrompt = FormatString(t.swapPromptText,
                                    holderName(doc, duty, holderOf(doc.WeekRecord(*swapSource), duty)));
    } else if (holder != 0) {
        c.swap = {true, FormatString(str::kSwapHolder, holderName(doc, duty, holder))};
    }
    c.legend = legend(doc, duty, week, holder, starSeen);
    // A mark anywhere in the list shows this control; when the selected week has no conflict
    // itself, the plain legend stands in.
    if (conflictSeen)
        c.conflict = {true, dutyConflictText(doc, duty, week).value_or(LoadString(str::kConflictLegend))};
    return c;
}

RoleListSetup manualChoiceSetup(const CObDoc& doc, Duty duty, int week)
{
    RoleListSetup s;
    s.roleCode = dutyTraits(duty).roleCode;
    s.preselected = holderOf(doc.weeks().WeekRecord(week), duty);
    s.markWeek = week;
    return s;
}

int hostChoiceRow(const CObDoc& doc, int week)
{
    // A host missing from the volunteer list gives row 0 rather than an invalid row.
    return doc.FindVolunteer(doc.weeks().WeekRecord(week).host).value_or(0);
}
