/*
 * Looks up people, congregations and talks for the editing week pages and decides which buttons
 * those pages show. Id 0 and ids no longer in a table both come back as nullptr, and the mark and
 * button functions turn that into no mark or a hidden button. The pointers lead into the
 * document's own tables, so they must not be kept across a change to those tables.
 */
#include "rules/WeekPageRules.h"

#include "rules/ScheduleQueries.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <algorithm>

namespace {

template <class E> const E* entryById(const std::vector<E>& table, int id)
{
    // Zero stands for nobody, so it is answered before the search and cannot match an entry whose
    // id is 0.
    if (id == 0)
        return nullptr;
    const auto it = std::find_if(table.begin(), table.end(), [id](const E& e) { return e.id == id; });
    return it == table.end() ? nullptr : &*it;
}

} // namespace

const BrotherEntry* brotherById(const CObDoc& doc, int id)
{
    return entryById(doc.brothers(), id);
}

const CongEntry* congById(const CObDoc& doc, int id)
{
    return entryById(doc.congs(), id);
}

const TalkRecord* talkByNumber(const CObDoc& doc, int talk)
{
    if (talk == 0)
        return nullptr;
    const auto& talks = doc.talks();
    // The talk is found by its stored index, not by its slot, so the order of the table does not
    // matter here.
    const auto it =
        std::find_if(talks.begin(), talks.end(), [talk](const TalkRecord& t) { return t.index == talk; });
    // A talk taken out of the table leaves its slot without a title.
    return it == talks.end() || isBlank(getText(it->title)) ? nullptr : &*it;
}

std::string talkNumberText(const CObDoc& doc, int talk)
{
    const TalkRecord* t = talkByNumber(doc, talk);
    return t ? getText(t->number) : std::string();
}

PersonMark speakerMark(const CObDoc& doc, int brother, int weekIndex, int excludedDuty)
{
    // personMark is asked only about a brother who is in the table; otherwise the default mark is
    // returned.
    return brotherById(doc, brother) ? personMark(doc, brother, weekIndex, excludedDuty) : PersonMark{};
}

Shown availabilityButton(CObDoc& doc, int brother, int weekIndex)
{
    // Week index 10 is asked about as week 11, since IsAvailable is given the week number.
    if (!brotherById(doc, brother) || doc.IsAvailable(brother, weekIndex + 1))
        return {};
    return {true, FormatString(str::kShowAvailability, doc.BrotherNameById(brother, false))};
}

Shown speakerHistoryButton(CObDoc& doc, int brother, int weekIndex)
{
    // The search starts one week back, so a duty in the week being edited does not count. A 0 from
    // both queries hides the button; one hit, in or out, is enough to show it.
    if (!brotherById(doc, brother) || (LastIncomingWeek(doc, brother, weekIndex - 1) == 0 &&
                                       LastOutgoingWeek(doc, brother, weekIndex - 1) == 0))
        return {};
    return {true, FormatString(str::kShowHistory, doc.BrotherNameById(brother, false))};
}
