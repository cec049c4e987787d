#pragma once
// Rules of the talk list dialog that need no widget: the entries of the number grid and of the
// list with titles, the added/removed counters against the set at opening, the free-slot search,
// the step through the list and the texts each mode shows. Qt-free.
#include "store/MasterRecords.h"

#include <cstdint>
#include <string>
#include <vector>

// Talk table mode edits the talk table (menu "Diskou"); ChooseFromTable picks one talk of the
// whole table; BrotherTalks edits a brother's set of prepared talks; ChooseBrotherTalk picks one
// talk of that set, which can be changed on the spot.
enum class TalkListMode
{
    TalkTable,
    ChooseFromTable,
    BrotherTalks,
    ChooseBrotherTalk
};

using TalkBits = std::uint8_t[32];

inline bool isTableMode(TalkListMode m)
{
    return m == TalkListMode::TalkTable || m == TalkListMode::ChooseFromTable;
}
inline bool isChooseMode(TalkListMode m)
{
    return m == TalkListMode::ChooseFromTable || m == TalkListMode::ChooseBrotherTalk;
}

struct TalkListEntry
{
    std::string text;
    int slot; // talk slot 0..255 = talk number - 1
};

// The number grid: "  " + number text for every slot whose title is not empty.
std::vector<TalkListEntry> talkGridEntries(const std::vector<TalkRecord>& talks);

struct TalkListFill
{
    std::vector<TalkListEntry> entries; // number text, a tab and the title
    int firstFreeRow = -1;              // row of the first free slot listed, -1 = none
    int chosenRow = -1;                 // row whose slot is the chosen one, -1 = none
};
// The list with titles: the slots of `set`, or every slot in a table mode. A slot without a title
// is a free slot, listed only with `showFree` and titled with the free-slot text.
TalkListFill talkListEntries(const std::vector<TalkRecord>& talks, const TalkBits& set, bool wholeTable,
                             bool showFree, int chosenSlot);

struct TalkSetChanges
{
    int added;   // in the set but not in the opening set
    int removed; // in the opening set but not in the set
};
TalkSetChanges talkSetChanges(const TalkBits& set, const TalkBits& opening);
// "Ajoute 3", "Anile 1".
std::string talksAddedText(int added);
std::string talksRemovedText(int removed);

// First name and surname joined by a blank.
std::string brotherFullName(const BrotherRecord& r);
// name + " - " + count + " Diskou".
std::string brotherTalksCaption(const std::string& name, int selected);

// Text of button 1021; empty when the button is hidden.
std::string viewButtonText(TalkListMode mode, bool gridView);

struct TalkListTexts
{
    std::string caption; // empty: the brother's caption is computed from the grid
    std::string okText;
    std::string cancelText;
    bool cancelIsDefault;
};
TalkListTexts talkListTexts(TalkListMode mode);

// Position (1-based) after stepping `direction` (+1 next, -1 previous) through `count` entries,
// wrapping at both ends; 0 when there are no entries.
int stepPosition(int position, int direction, int count);
// The row to scroll to the top so that `row` is the tenth visible entry.
int freeSlotTopRow(int row);
