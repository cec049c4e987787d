#include "reports/ReportGrid.h"

namespace {

constexpr int kPen = 2;

// A line kPen pixels wide from (x1, y1) to (x2, y2), one of them level: the Surface's lines are one
// pixel, so the wider pen is a filled strip that ends where the line ends.
void thickLine(Surface& target, int x1, int y1, int x2, int y2)
{
    if (y1 == y2)
        target.fillRect({x1, y1 - kPen / 2, x2 + kPen / 2, y1 + kPen / 2}, kBlack);
    else
        target.fillRect({x1 - kPen / 2, y1, x1 + kPen / 2, y2 + kPen / 2}, kBlack);
}

} // namespace

void drawGrid(Surface& target, const ReportGrid& grid)
{
    if (grid.rows <= 0 || grid.columnLines.empty())
        return;
    const int bottom = grid.bottom(), right = grid.right();
    thickLine(target, grid.left, grid.top, right, grid.top);
    thickLine(target, grid.left, bottom, right, bottom);
    thickLine(target, grid.left, grid.top, grid.left, bottom);
    for (int row = 1; row < grid.rows; ++row) {
        const int y = grid.top + row * grid.rowHeight;
        thickLine(target, grid.left, y, right, y);
    }
    for (int x : grid.columnLines)
        thickLine(target, x, grid.top, x, bottom);
}
