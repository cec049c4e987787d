#pragma once
// Rules of the wish list editor that need no widget: its lines with priority and last time
// heard, the priority changes, taking back the set edited in the talk picker, and the printout
// as lines broken into pages (the drawing is the report's). Every function works on the
// editor's working copy of the wish record. Qt-free; never shows a message.
#include "store/ScheduleRecords.h"

#include <cstdint>
#include <string>
#include <vector>

class CObDoc;

namespace wish {

constexpr int kListedTalks = 200; // the wish list shows talks 1..200 only
constexpr int kLinesPerPage = 40;
// The dialog's caption, which heads its printout too.
constexpr const char* kPrintCaption = "Diskou nou Bezwen";

// Priorities as PriorityOf (store/WishList.h) gives them: 1 high, 2 medium, 3 low. The high set
// wins over the low set everywhere, so a talk in both shows one priority in every place.
constexpr int kHigh = 1;
constexpr int kMedium = 2;
constexpr int kLow = 3;
std::string priorityLetter(int priority); // "G", "M", "B"
std::string priorityWord(int priority);   // "Gwo", "Mwayen", "Ba"
std::string priorityText(int priority);   // "Gwo Priyorite", ...

// The week number in which `talk` was last given locally, looking up to 78 weeks past the first
// shown week; 0 when never.
int lastHeardWeek(const CObDoc& doc, int talk);

struct WishLine
{
    std::string text; // "%3d\t<letter>\t<date or "    -">"
    int talk;
};
std::vector<WishLine> wishLines(CObDoc& doc, const WishRecord& wishes);
// Label 244 of a selected line.
std::string wishTitle(const CObDoc& doc, int talk);

// Radio buttons: high set = "Gwo", low set = "Ba"; "Mwayen" clears both.
void setPriority(WishRecord& wishes, int talk, int priority);
// "Efase": out of the wanted, high and low sets.
void removeWish(WishRecord& wishes, int talk);
// "Ajoute": the wanted set as edited in the talk picker. A newly wanted talk starts at medium
// priority and a talk no longer wanted loses its priority, so no stale bit comes back later.
void takeWantedSet(WishRecord& wishes, const std::uint8_t (&wanted)[32]);

struct PrintLine
{
    std::string number, title, priority, last;
};
std::vector<PrintLine> printLines(CObDoc& doc, const WishRecord& wishes);
struct PrintHeads
{
    std::string talk, priority, last;
};
PrintHeads printHeads();
// Lines in pages of `perPage`; an empty list still prints one page (its header).
std::vector<std::vector<PrintLine>> printPages(const std::vector<PrintLine>& lines,
                                               int perPage = kLinesPerPage);

} // namespace wish
