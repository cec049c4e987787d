/*
 * Turns the talk table and a set of talk bits into list rows, counters and dialog texts, and works
 * out where a step or a scroll lands. Rows leave out slots that are filtered away, so each entry
 * carries its own slot and a row number is no talk number. Slots count from 0, while the talk bits
 * count from 1. The functions keep no state between calls.
 */
#include "rules/TalkListRules.h"

#include "rules/WrapStep.h"
#include "store/StringTable.h"
#include "store/TextField.h"

namespace {
const char* const kOkText = "OK";

bool hasTitle(const TalkRecord& t)
{
    return t.title[0] != 0;
}

} // namespace

std::vector<TalkListEntry> talkGridEntries(const std::vector<TalkRecord>& talks)
{
    std::vector<TalkListEntry> out;
    for (int slot = 0; slot < static_cast<int>(talks.size()) && slot < kTalkCount; ++slot)
        if (hasTitle(talks[slot]))
            out.push_back({"  " + getText(talks[slot].number), slot});
    return out;
}

TalkListFill talkListEntries(const std::vector<TalkRecord>& talks, const TalkBits& set, bool wholeTable,
                             bool showFree, int chosenSlot)
{
    TalkListFill fill;
    for (int slot = 0; slot < static_cast<int>(talks.size()) && slot < kTalkCount; ++slot) {
        // Slot 11 is talk 12, so its bit is 12. With the whole table wanted, the set is not
        // consulted.
        if (!wholeTable && !hasTalkBit(set, slot + 1))
            continue;
        const TalkRecord& t = talks[slot];
        const bool free = !hasTitle(t);
        if (free && !showFree)
            continue;
        // Taken before the entry is added, so it is the index this entry will get. Both remembered
        // rows count listed entries only and stay -1 when the filters drop their slot.
        const int row = static_cast<int>(fill.entries.size());
        if (free && fill.firstFreeRow < 0)
            fill.firstFreeRow = row;
        if (slot == chosenSlot)
            fill.chosenRow = row;
        fill.entries.push_back(
            {getText(t.number) + "\t" + (free ? LoadString(str::kFreeSlot) : getText(t.title)), slot});
    }
    return fill;
}

TalkSetChanges talkSetChanges(const TalkBits& set, const TalkBits& opening)
{
    TalkSetChanges c{0, 0};
    for (int talk = 1; talk <= kTalkCount; ++talk) {
        const bool now = hasTalkBit(set, talk);
        const bool before = hasTalkBit(opening, talk);
        // Counted apart, not as a difference of totals: swapping one talk for another gives 1
        // added and 1 removed.
        c.added += now && !before;
        c.removed += before && !now;
    }
    return c;
}

std::string talksAddedText(int added)
{
    return LoadString(str::kAdd) + " " + std::to_string(added);
}

std::string talksRemovedText(int removed)
{
    return LoadString(str::kCancelled) + " " + std::to_string(removed);
}

std::string brotherFullName(const BrotherRecord& r)
{
    return getText(r.first) + " " + getText(r.surname);
}

std::string brotherTalksCaption(const std::string& name, int selected)
{
    return name + " - " + std::to_string(selected) + " " + LoadString(str::kTalkWord);
}

std::string viewButtonText(TalkListMode mode, bool gridView)
{
    // Where the button switches views, its text names the view it leads to, so the grid view
    // offers the list.
    switch (mode) {
    case TalkListMode::TalkTable:
        return LoadString(str::kAddTalk);
    case TalkListMode::ChooseFromTable:
        return {};
    case TalkListMode::ChooseBrotherTalk:
        return LoadString(gridView ? str::kShowList : str::kChangeList);
    case TalkListMode::BrotherTalks:
        break;
    }
    return LoadString(gridView ? str::kShowList : str::kChooseTalk);
}

TalkListTexts talkListTexts(TalkListMode mode)
{
    switch (mode) {
    case TalkListMode::TalkTable:
        return {LoadString(str::kChangeTalk), LoadString(str::kEdit), LoadString(str::kClose), true};
    case TalkListMode::ChooseFromTable:
        return {LoadString(str::kChooseTalkCaption), kOkText, LoadString(str::kCancel), false};
    case TalkListMode::ChooseBrotherTalk:
        return {LoadString(str::kChooseTalkCaption), kOkText, LoadString(str::kCancel), false};
    case TalkListMode::BrotherTalks:
        break;
    }
    return {{}, kOkText, LoadString(str::kCancel), false};
}

int stepPosition(int position, int direction, int count)
{
    if (count <= 0)
        return 0;
    if (position < 1 || position > count)
        position = direction < 0 ? 1 : count; // no entry yet: previous gives the last, next the first
    // The step works from 0, the position from 1: next from entry 5 of 5 goes from 4 to 0 and
    // returns 1.
    return wrapStep(position - 1, direction < 0 ? -1 : 1, count) + 1;
}

int freeSlotTopRow(int row)
{
    // Nine rows stay above the wanted one: row 30 gives 21, rows up to 9 give 0, and rows from 245
    // on give 236.
    const int top = row - 9;
    return top < 0 ? 0 : (top > 236 ? 236 : top);
}
