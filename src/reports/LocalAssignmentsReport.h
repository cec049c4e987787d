#pragma once
// The assignments of one local brother: from the current week, a line for each week in which he is
// chairman, reader or the visiting speaker at home, and a line for each talk he gives in another
// congregation. Qt-free; draws only through the Surface.
#include "reports/PageLayout.h"

#include <string>
#include <vector>

class CObDoc;

namespace local_assignments {

constexpr int kWeeksLooked = 55; // from the current week on
constexpr int kWeeksShown = 22;

// A talk he gives in another congregation: the date at its meeting day, "( time - day )", the talk
// and where.
struct OutgoingLine
{
    std::string date, time, talk, where;
    bool operator==(const OutgoingLine&) const = default;
};

// One week he has a duty in. `date` is empty when he has none at home that week.
struct Week
{
    int weekIndex = 0;
    std::string date;
    bool chairman = false, reader = false;
    std::string talk, where; // when he is the week's speaker at home
    std::vector<OutgoingLine> outgoing;
};

// The weeks of brother id `brother` with any duty, at most kWeeksShown of the kWeeksLooked weeks
// from the current week; none when the local congregation is not set.
std::vector<Week> weeks(CObDoc& doc, int brother);
// His name, " - " and " Asiyasyon".
std::string title(const CObDoc& doc, int brother);

} // namespace local_assignments

// Draws the assignments of brother id `brother` and returns the number of pages; an empty page
// when the local congregation is not set.
int DrawLocalAssignments(Surface& target, const ReportContext& context, int brother);
