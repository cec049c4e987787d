#pragma once
// The exchange list: the speakers one congregation sends us and the local brothers we send it,
// week by week from the current week, on one page under the two congregations' names and times.
// Qt-free; draws only through the Surface.
#include "reports/PageLayout.h"

#include <string>
#include <vector>

class CObDoc;

namespace exchange_list {

// Weeks from the current one that the list looks at.
constexpr int kWeeks = 156;

// One line of a week: a speaker coming from the congregation, or one of ours going there.
struct Line
{
    std::string date; // empty on an outgoing line that repeats the incoming line's Sunday
    std::string speaker;
    std::string talk;  // "Diskou 12"
    std::string where; // "nan <congregation>"
};

struct Week
{
    int index = 0; // week index
    std::vector<Line> lines;
};

struct Sheet
{
    std::string title;
    std::string localHeading; // our name and meeting time(s) over the incoming years
    std::string otherHeading; // theirs over the outgoing years
    std::vector<Week> weeks;  // only the weeks with a line, in order
};

// Whether any of the weeks looked at brings a speaker from `congId` or sends one there. Never for
// the local congregation, nor without one.
bool hasExchange(const CObDoc& doc, int congId);
// What the list of congregation `congId` shows; an empty sheet without a local congregation.
Sheet exchangeSheet(CObDoc& doc, int congId);

} // namespace exchange_list

// Draws the exchange list with congregation `congId` on one page and returns 1; nothing but an
// empty page without a local congregation or for an id that names none.
int DrawExchangeList(Surface& target, const ReportContext& context, int congId);
