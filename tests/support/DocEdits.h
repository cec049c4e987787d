#pragma once
// Setting up a test's document through its own operations: each helper copies one part, lets the
// test change the copy and hands it back with the document call the program uses.
#include "store/CObDoc.h"
#include "store/TextField.h"

#include <vector>

template <class Change> bool editOptions(CObDoc& doc, Change change)
{
    GeneralSettings o = doc.options();
    change(o);
    return doc.commitOptions(o);
}

// Only in memory, as the schedule sheet's pages store a week before its OK writes the weeks.
template <class Change> void editWeek(CObDoc& doc, int weekIndex, Change change)
{
    HistoryRecord r = doc.WeekRecord(weekIndex);
    change(r);
    doc.StoreWeek(weekIndex, r);
}

// `index` is the talk's table index (talk number - 1).
template <class Change> bool editTalk(CObDoc& doc, int index, Change change)
{
    TalkRecord t = doc.talks().at(static_cast<std::size_t>(index));
    change(t);
    return doc.commitTalk(index, t);
}

template <class Change> bool editWishList(CObDoc& doc, Change change)
{
    WishRecord w = doc.wishList();
    change(w);
    return doc.commitWishList(w);
}

// Every talk's title from `titleOf(table index)`, written in one call.
template <class TitleOf> bool editTalkTitles(CObDoc& doc, TitleOf titleOf)
{
    std::vector<TalkRecord> talks = doc.talks();
    for (std::size_t i = 0; i < talks.size(); ++i)
        setText(talks[i].title, titleOf(static_cast<int>(i)));
    return doc.commitTalks(talks);
}
