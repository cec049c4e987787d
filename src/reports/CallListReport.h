#pragma once
// The call list: the visiting speakers of a run of weeks with their phones, so that the coordinator
// can call each one before his talk. Two lines a speaker, at most 18 on the one page. Qt-free;
// draws only through the Surface.
#include "reports/PageLayout.h"

#include <string>
#include <vector>

class CObDoc;

namespace call_list {

constexpr int kMaxEntries = 18;

// One speaker: the first line (date, name, up to three phones) and the second (talk, his
// congregation, e-mail).
struct Entry
{
    std::string date, name;
    std::vector<std::string> phones;
    std::string talk, congregation, email;
};

// The weeks of firstWeek .. firstWeek + weekCount - 1 that have a visiting speaker, the first
// kMaxEntries of them. A speaker no longer in the brother table has only his date, name and talk.
std::vector<Entry> entries(CObDoc& doc, int firstWeek, int weekCount);

} // namespace call_list

// Draws the call list of the run and returns its number of pages (1).
int DrawCallList(Surface& target, const ReportContext& context, int firstWeek, int weekCount);
