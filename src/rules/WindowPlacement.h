#pragma once
// Where the main window goes in each mode. The board has one size of its own; a report window
// keeps the place and size the user last gave it while the program runs. Rectangles are window
// frames in screen pixels. Qt-free.
#include <optional>

struct WindowRect
{
    int x = 0, y = 0, width = 0, height = 0;
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool operator==(const WindowRect&) const = default;
};

struct WindowPoint
{
    int x = 0, y = 0;
    bool operator==(const WindowPoint&) const = default;
};

// The report window before the user moved or sized one: the work area less 2 pixels at the top
// and an eighth of an inch at the bottom; when wider than 8.5 inches, cut to 8.3 inches and
// centred.
WindowRect initialReportWindow(const WindowRect& work, int dpiX, int dpiY);

// The report window on entering Report mode: at the remembered place when that lies well inside
// the desktop (up to 20 pixels above its top, not in its last tenth across or fifth down), else
// centred across at the top of the work area; never reaching below the work area.
WindowRect placeReportWindow(WindowRect window, const std::optional<WindowPoint>& remembered,
                             const WindowRect& desktop, const WindowRect& work);

// The board window of the given size: at the remembered place when that lies inside the desktop,
// else centred on the work area.
WindowRect placeBoardWindow(int width, int height, const std::optional<WindowPoint>& remembered,
                            const WindowRect& desktop, const WindowRect& work);
