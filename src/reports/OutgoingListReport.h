#pragma once
// The outgoing speakers' list: every talk a local brother gives in another congregation from the
// current week on, two lines each (date, speaker, talk, where; then that congregation's meeting
// time), 18 on a page. Qt-free; draws only through the Surface.
#include "reports/PageLayout.h"

#include <string>
#include <vector>

class CObDoc;

namespace outgoing_list {

constexpr int kWeeks = 55; // from the current week on
constexpr int kEntriesPerPage = 18;

struct Entry
{
    std::string date, speaker, talk, where, meeting;
};

// The outgoing slots with a talk, a speaker and a destination, week by week and slot by slot.
std::vector<Entry> entries(CObDoc& doc);
// The pages that many entries take: 18 a page, one page when there are none.
int pageCount(int entries);
// The second line of an entry: the meeting time, " - " and the weekday when it is not the local
// one; for the language code "french" in brackets.
std::string meetingLine(const std::string& time, const std::string& otherDay, const std::string& language);

} // namespace outgoing_list

// Draws the list and returns its number of pages, counted from the entries it draws.
int DrawOutgoingList(Surface& target, const ReportContext& context);
