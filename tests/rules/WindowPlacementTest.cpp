/*
 * Checks where the report and board windows go for a given screen, size and remembered position. A
 * new report window gets its size from the work area and the dpi; the two place functions take a
 * known size and keep the remembered point if it passes their limits, else they compute a place.
 * Rectangles are x, y, width, height. The limits come from the desktop, fitting and centring from
 * the work area.
 */
#include "rules/WindowPlacement.h"

#include <gtest/gtest.h>

namespace {
// A 1920 x 1080 desktop at 96 dpi with a 40-pixel panel at its bottom.
constexpr WindowRect kDesktop{0, 0, 1920, 1080};
constexpr WindowRect kWork{0, 0, 1920, 1040};
} // namespace

TEST(WindowPlacement, NewReportWindowIsTallAndAtMostEightPointThreeInchesWide)
{
    // 96 * 83 / 10 = 796 wide, centred; 2 pixels below the top, 96 / 8 = 12 above the bottom.
    EXPECT_EQ(initialReportWindow(kWork, 96, 96), (WindowRect{562, 2, 796, 1026}));
    // A screen no wider than 8.5 inches keeps its width.
    EXPECT_EQ(initialReportWindow({0, 0, 816, 600}, 96, 96), (WindowRect{0, 2, 816, 586}));
    EXPECT_EQ(initialReportWindow({0, 0, 817, 600}, 96, 96).width, 796);
    // A second screen to the right keeps its own origin.
    EXPECT_EQ(initialReportWindow({1920, 30, 1280, 1000}, 96, 96), (WindowRect{1920 + 242, 32, 796, 986}));
}

TEST(WindowPlacement, ReportWindowReturnsToItsPlaceOnlyWellInsideTheDesktop)
{
    const WindowRect window{0, 0, 796, 900};
    struct Case
    {
        WindowPoint remembered;
        bool kept;
    };
    // The cases come in pairs on both sides of a limit: x is kept from 1 to 1728 (9/10 of 1920)
    // and y from -20 to 864 (8/10 of 1080).
    const Case cases[] = {
        {{1, 0}, true},     {{0, 0}, false},     {{100, -20}, true}, {{100, -21}, false},
        {{1728, 50}, true}, {{1729, 50}, false}, {{100, 864}, true}, {{100, 865}, false},
    };
    for (const Case& c : cases) {
        const WindowRect placed = placeReportWindow(window, c.remembered, kDesktop, kWork);
        // Just the corner is compared, because a window kept low on the screen is also made
        // shorter.
        if (c.kept)
            EXPECT_EQ((WindowPoint{placed.x, placed.y}), c.remembered)
                << c.remembered.x << "," << c.remembered.y;
        else
            EXPECT_EQ((WindowPoint{placed.x, placed.y}), (WindowPoint{562, 2}))
                << c.remembered.x << "," << c.remembered.y;
    }
    EXPECT_EQ(placeReportWindow(window, std::nullopt, kDesktop, kWork), (WindowRect{562, 2, 796, 900}));
}

TEST(WindowPlacement, ReportWindowNeverReachesBelowTheWorkArea)
{
    // 400 + 900 passes 1040, so the height is cut to 640; 140 + 900 ends exactly at 1040 and stays
    // whole.
    EXPECT_EQ(placeReportWindow({0, 0, 796, 900}, WindowPoint{300, 400}, kDesktop, kWork),
              (WindowRect{300, 400, 796, 640}));
    EXPECT_EQ(placeReportWindow({0, 0, 796, 900}, WindowPoint{300, 140}, kDesktop, kWork).height, 900);
}

TEST(WindowPlacement, BoardWindowKeepsItsPlaceInsideTheDesktopElseIsCentred)
{
    EXPECT_EQ(placeBoardWindow(800, 600, WindowPoint{10, 20}, kDesktop, kWork),
              (WindowRect{10, 20, 800, 600}));
    EXPECT_EQ(placeBoardWindow(800, 600, WindowPoint{1900, 1000}, kDesktop, kWork).x, 1900);
    // Centred in the work area, above the panel: (1920 - 800) / 2 = 560 and (1040 - 600) / 2 =
    // 220.
    const WindowRect centred{560, 220, 800, 600};
    // A point on the edge of the desktop, at 0 or at its full width or height, counts as outside.
    for (const WindowPoint p :
         {WindowPoint{0, 20}, WindowPoint{10, 0}, WindowPoint{1920, 20}, WindowPoint{10, 1080}})
        EXPECT_EQ(placeBoardWindow(800, 600, p, kDesktop, kWork), centred) << p.x << "," << p.y;
    EXPECT_EQ(placeBoardWindow(800, 600, std::nullopt, kDesktop, kWork), centred);
}
