#pragma once
// The talk coordinators' list: one entry of four rows per congregation, in the table's order, with
// its talk coordinator's name, phones, address and e-mail, as many page bands as it needs. Qt-free;
// draws only through the Surface.
#include "reports/PageLayout.h"

#include <string>
#include <vector>

class CObDoc;

namespace coordinators {

struct Entry
{
    std::string coordinator; // his display name, "  -" without one
    std::string congregation;
    bool contact = false;             // he has a contact record: the lines below the first are drawn
    std::vector<std::string> phones;  // up to three, in their places
    std::vector<std::string> address; // the lines long enough to print, in order
    std::string email;
};

// One entry per congregation of the table, in its order. Reads the coordinators' records.
std::vector<Entry> coordinatorEntries(CObDoc& doc);
// The row height: the larger of a sixth of an inch and the Text and Speaker fonts' text heights.
int coordinatorRowHeight(Surface& target, const ReportContext& context);

} // namespace coordinators

// Draws the list and returns the number of pages it used.
int DrawCoordinators(Surface& target, const ReportContext& context);
