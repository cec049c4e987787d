#pragma once
// The ruled grid of the talk dates list and the local talk chart: an outer frame, a line under every
// row but the last and a line at each column's right edge, all 2 pixels wide. Qt-free.
#include "reports/Surface.h"

#include <vector>

struct ReportGrid
{
    int top = 0;
    int left = 0;
    int rowHeight = 0;
    int rows = 0;
    std::vector<int> columnLines; // x of each column's right line, left to right
    int bottom() const { return top + rows * rowHeight; }
    int right() const { return columnLines.empty() ? left : columnLines.back(); }
};

// Nothing for a grid without rows or columns.
void drawGrid(Surface& target, const ReportGrid& grid);
