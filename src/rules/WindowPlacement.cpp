/*
 * Computes window rectangles by plain arithmetic, with no state kept between calls. A remembered
 * corner is tested against the whole desktop, while centring and the bottom limit use the work
 * area.
 */
#include "rules/WindowPlacement.h"

#include <algorithm>

namespace {
constexpr int kReportTopGap = 2;         // pixels between the work area's top and a new report window
constexpr int kAboveDesktopAllowed = 20; // a remembered report window may start this far above the top
} // namespace

WindowRect initialReportWindow(const WindowRect& work, int dpiX, int dpiY)
{
    WindowRect window{work.x, work.y + kReportTopGap, work.width, work.height - kReportTopGap - dpiY / 8};
    // At 96 dpi the limit is 816 pixels and the cut width 796, so a work area 1920 wide leaves 562
    // pixels on the left.
    if (window.width > dpiX * 85 / 10) {
        window.width = dpiX * 83 / 10;
        window.x = work.x + (work.width - window.width) / 2;
    }
    return window;
}

WindowRect placeReportWindow(WindowRect window, const std::optional<WindowPoint>& remembered,
                             const WindowRect& desktop, const WindowRect& work)
{
    const auto inside = [&](const WindowPoint& p) {
        const int x = p.x - desktop.x, y = p.y - desktop.y;
        return x >= 1 && y >= -kAboveDesktopAllowed && x <= desktop.width - desktop.width / 10 &&
               y <= desktop.height - desktop.height / 5;
    };
    if (remembered && inside(*remembered)) {
        window.x = remembered->x;
        window.y = remembered->y;
    } else {
        window.x = work.x + (work.width - window.width) / 2;
        window.y = work.y + kReportTopGap;
    }
    // Only the height gives way, so a corner remembered low on the desktop stays put; 0 covers a
    // top edge already below the work area.
    if (window.bottom() > work.bottom())
        window.height = std::max(0, work.bottom() - window.y);
    return window;
}

WindowRect placeBoardWindow(int width, int height, const std::optional<WindowPoint>& remembered,
                            const WindowRect& desktop, const WindowRect& work)
{
    // Only the corner is tested and the size is never cut, so the board may reach past the
    // desktop's edge.
    if (remembered && remembered->x >= desktop.x + 1 && remembered->y >= desktop.y + 1 &&
        remembered->x < desktop.right() && remembered->y < desktop.bottom())
        return {remembered->x, remembered->y, width, height};
    return {work.x + (work.width - width) / 2, work.y + (work.height - height) / 2, width, height};
}
