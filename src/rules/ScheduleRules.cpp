/*
 * Decides which tabs the schedule sheet has and translates between commands, tab positions, week
 * indexes and rows, and it marks people who are unavailable or already taken in a week. sheetPages
 * alone defines the tab order; pagePosition searches its result and startPageOfCommand goes
 * through pagePosition. Callers must therefore pass the same two switches with which the sheet was
 * built, or the positions point at other tabs.
 */
#include "rules/ScheduleRules.h"

#include "store/CObDoc.h"

#include <algorithm>

std::vector<SheetPage> sheetPages(bool hospitality, bool readers)
{
    std::vector<SheetPage> pages{SheetPage::Summary, SheetPage::LocalTalks, SheetPage::Chairman};
    if (hospitality)
        pages.push_back(SheetPage::Hospitality);
    if (readers)
        pages.push_back(SheetPage::Reader);
    // The optional pages sit before this one, so its position moves: 3 with both off, 4 with one
    // on, 5 with both on.
    pages.push_back(SheetPage::Outgoing);
    pages.push_back(SheetPage::Events);
    return pages;
}

int pagePosition(SheetPage page, bool hospitality, bool readers)
{
    const auto pages = sheetPages(hospitality, readers);
    const auto it = std::find(pages.begin(), pages.end(), page);
    return it == pages.end() ? -1 : static_cast<int>(it - pages.begin());
}

std::string pageCaption(SheetPage page)
{
    switch (page) {
    case SheetPage::Summary:
        return "Rezime";
    case SheetPage::LocalTalks:
        return "Diskou Lokal";
    case SheetPage::Chairman:
        return "Prezidan";
    case SheetPage::Hospitality:
        return "Ospitalite";
    case SheetPage::Reader:
        // A hex escape takes in every hex digit that follows it; the blank after \xE8 ends it
        // here, as it does in the outgoing caption.
        return "Lekt\xE8 Toudegad";
    case SheetPage::Outgoing:
        return "Orat\xE8 kap Soti";
    case SheetPage::Events:
        return "Asanble, Vizit Siveyan, elatriye";
    }
    return {};
}

bool pageDiscardsOnCancel(SheetPage page)
{
    return page != SheetPage::Summary && page != SheetPage::Events;
}

int startPageOfCommand(int command, bool hospitality, bool readers)
{
    using namespace cmd;
    switch (command) {
    case kSummary:
        return pagePosition(SheetPage::Summary, hospitality, readers);
    case kLocalTalks:
        return pagePosition(SheetPage::LocalTalks, hospitality, readers);
    case kChairman:
        return pagePosition(SheetPage::Chairman, hospitality, readers);
    case kHospitality:
        return pagePosition(SheetPage::Hospitality, hospitality, readers);
    case kReader:
        return pagePosition(SheetPage::Reader, hospitality, readers);
    case kOutgoing:
        return pagePosition(SheetPage::Outgoing, hospitality, readers);
    default:
        return -1;
    }
}

bool scheduleCommandEnabled(int command, const CObDoc& doc)
{
    using namespace cmd;
    switch (command) {
    case kChairman:
        return doc.canScheduleChairman();
    case kHospitality:
        return doc.canScheduleHospitality();
    case kReader:
        return doc.canScheduleReader();
    default:
        // Both switches can be false because the two commands that depend on them are handled
        // above. The remaining schedule commands open pages that every sheet has, and an unknown
        // command gives -1 and so stays disabled.
        return startPageOfCommand(command, false, false) >= 0;
    }
}

int rowOfWeekIndex(int firstShownWeek, int weekIndex)
{
    // Inverse of weekIndexOfRow: with first shown week 100, index 99 is row 0 and 124 is row 25,
    // while 98 and 125 give -1.
    const int row = weekIndex - (firstShownWeek - 1);
    return row >= 0 && row < kShownWeeks ? row : -1;
}

PersonMark personMark(const CObDoc& doc, int brother, int weekIndex, int excludedDuty)
{
    PersonMark m;
    if (brother == 0)
        return m; // nobody is never unavailable and never in conflict
    // IsAvailable counts in week numbers and ConflictRole in week indexes, so only this call adds
    // 1.
    m.star = !doc.IsAvailable(brother, weekIndex + 1);
    m.conflict = ConflictRole(doc, brother, weekIndex, excludedDuty) != duty::kNone;
    if (m.star)
        m.prefix = "* ";
    else if (m.conflict)
        m.prefix = "# ";
    return m;
}
