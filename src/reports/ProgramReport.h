#pragma once
// The Program: the printed public talk schedule, one block per week under a page title, as many
// page bands as the run of weeks needs. Qt-free; draws only through the Surface.
#include "reports/PageLayout.h"

#include <vector>

class CObDoc;

struct ProgramPageInput
{
    int firstWeek = 0; // week index
    int weekCount = 0;
    int rowHeight = 0;
    int bodyTopY = 0;
    int dpiY = 0;
    bool printing = false;   // leaves a quarter inch more at the bottom
    bool noOutgoing = false; // the outgoing lines take no rows
};

// The number of weeks on each page. A week needs 4 rows and one per outgoing speaker; a page holds
// what fits above 10 inches less a quarter (less another quarter when printing). A week too tall
// for any page gets a page of its own.
std::vector<int> paginateProgram(const CObDoc& doc, const ProgramPageInput& input);
// The rows of the block heights above: text height of the Speaker and Text fonts, at least a sixth
// of an inch.
int programRowHeight(Surface& target, const ReportContext& context);

// Draws weeks firstWeek .. firstWeek + weekCount - 1 and returns the number of pages.
int DrawProgram(Surface& target, const ReportContext& context, int firstWeek, int weekCount);
