/*
 * Turns the bit sets of a wish record into list lines and printout lines, and changes those sets
 * in the record passed in, without writing it to disk. The list and the printout walk the wanted
 * set through one helper, so both hold the same talks in ascending order. Print lines are built
 * first, then split into pages.
 */
#include "rules/WishListRules.h"

#include "rules/ScheduleQueries.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"
#include "store/WishList.h"

#include <cstdio>

namespace wish {

namespace {

const char* const kNever = "    -";

int pick(int priority, int high, int medium, int low)
{
    // Any value other than high or low counts as medium.
    return priority == kHigh ? high : priority == kLow ? low : medium;
}

std::string lastHeardText(CObDoc& doc, int talk)
{
    const int week = lastHeardWeek(doc, talk);
    // Week 0 stands for never heard and must not reach the calendar.
    return week ? doc.calendar().FormatWeek(week, kWithYear | kShortMonth, 0) : std::string(kNever);
}

template <class Each> void forEachWish(const WishRecord& wishes, Each each)
{
    // Wanted bits above kListedTalks are skipped here but stay set in the record.
    for (int talk = 1; talk <= kListedTalks; ++talk)
        if (hasTalkBit(wishes.wanted, talk))
            each(talk);
}

} // namespace

std::string priorityLetter(int priority)
{
    return LoadString(pick(priority, str::kHighLetter, str::kMediumLetter, str::kLowLetter));
}

std::string priorityWord(int priority)
{
    return LoadString(pick(priority, str::kHighWord, str::kMediumWord, str::kLowWord));
}

std::string priorityText(int priority)
{
    return LoadString(pick(priority, str::kHighPriority, str::kMediumPriority, str::kLowPriority));
}

int lastHeardWeek(const CObDoc& doc, int talk)
{
    return LastTalkWeek(doc, talk, doc.firstShownWeek() + 26);
}

std::vector<WishLine> wishLines(CObDoc& doc, const WishRecord& wishes)
{
    std::vector<WishLine> out;
    forEachWish(wishes, [&](int talk) {
        char number[12]; // room for any int
        std::snprintf(number, sizeof number, "%3d", talk);
        out.push_back({std::string(number) + "\t" + priorityLetter(PriorityOf(wishes, talk)) + "\t" +
                           lastHeardText(doc, talk),
                       talk});
    });
    return out;
}

std::string wishTitle(const CObDoc& doc, int talk)
{
    return doc.TalkText(talk);
}

void setPriority(WishRecord& wishes, int talk, int priority)
{
    // Both bits are written on every call, so a talk never ends up in both sets; the wanted set is
    // left alone.
    setTalkBit(wishes.high, talk, priority == kHigh);
    setTalkBit(wishes.low, talk, priority == kLow);
}

void removeWish(WishRecord& wishes, int talk)
{
    setTalkBit(wishes.wanted, talk, false);
    setPriority(wishes, talk, kMedium);
}

void takeWantedSet(WishRecord& wishes, const std::uint8_t (&wanted)[32])
{
    for (int talk = 1; talk <= kTalkCount; ++talk) {
        const bool now = hasTalkBit(wanted, talk);
        // Compared before the wanted bit is overwritten below: a talk wanted both before and now
        // keeps its priority.
        if (now != hasTalkBit(wishes.wanted, talk))
            setPriority(wishes, talk, kMedium);
        setTalkBit(wishes.wanted, talk, now);
    }
}

std::vector<PrintLine> printLines(CObDoc& doc, const WishRecord& wishes)
{
    std::vector<PrintLine> out;
    forEachWish(wishes, [&](int talk) {
        out.push_back({std::to_string(talk), wishTitle(doc, talk), priorityWord(PriorityOf(wishes, talk)),
                       lastHeardText(doc, talk)});
    });
    return out;
}

PrintHeads printHeads()
{
    return {LoadString(str::kTalk), LoadString(str::kPriority), LoadString(str::kLastGiven)};
}

std::vector<std::vector<PrintLine>> printPages(const std::vector<PrintLine>& lines, int perPage)
{
    // A size below 1 would never break pages properly: 0 would leave page one empty and put every
    // line on page two.
    if (perPage < 1)
        perPage = kLinesPerPage;
    std::vector<std::vector<PrintLine>> pages(1);
    for (const PrintLine& line : lines) {
        // A page is opened only when another line needs it: 80 lines at 40 a page give two pages,
        // 81 give three.
        if (static_cast<int>(pages.back().size()) == perPage)
            pages.emplace_back();
        pages.back().push_back(line);
    }
    return pages;
}

} // namespace wish
