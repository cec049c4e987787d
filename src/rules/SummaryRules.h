#pragma once
// Rules of the summary page (CTDlg) that need no widget: the state of a week, the colours as RGB
// data, the legend, the two views, the 10-week moves of the window, the texts of a row and the
// grid's geometry, whose painted columns are also its click zones. Qt-free; never shows a message.
#include "rules/ScheduleRules.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class CObDoc;

constexpr int kSummaryRows = 20;

// WeekState codes.
namespace week_state {
constexpr int kEmpty = 0;
constexpr int kComplete = 1;
constexpr int kIncomplete = 2;
constexpr int kUnavailable = 3;
constexpr int kUnconfirmed = 4; // complete but the visiting speaker is not confirmed
constexpr int kConflict = 5;
constexpr int kOutgoingIncomplete = 6; // the first outgoing slot lacks its talk or congregation
} // namespace week_state

// The state of week index `week`, first matching rule wins: event week, empty week, the visiting
// speaker's and the outgoing speakers' availability and conflicts, the first outgoing slot, a
// complete week (host and reader only when their scheduling is on), a complete visit week.
int WeekState(const CObDoc& doc, int week);

struct Rgb
{
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
// Cell colour of a state (palette index = state code).
Rgb paletteColour(int index);

enum class NameColour
{
    Normal,      // the system's window-text colour
    Unavailable, // red
    Unconfirmed, // blue: the visiting speaker is not confirmed
    Conflict     // purple: a time conflict
};
// The RGB of a colour, nullopt for the system's own text colour.
std::optional<Rgb> nameRgb(NameColour colour);

// The four legend buttons, in control order (CTDlg names their ids).
struct LegendEntry
{
    std::string text;
    int colour; // palette index
};
const std::array<LegendEntry, 4>& legendEntries();
// Which legend buttons the states show (a state of 0 or 5 shows none).
std::array<bool, 4> legendShown(const std::vector<int>& states);

// The states of the 20 weeks from week number `firstWeek`.
std::vector<int> summaryStates(const CObDoc& doc, int firstWeek);

// Button 1058: its text once the P-O-L view is `on`, and its first text.
std::string viewButtonText(bool on);
std::string initialViewButtonText();
// Control 1173: "Kòmanse" and the first week's date.
std::string startsOnText(CObDoc& doc, int firstWeek);

// The meeting years written in the header: the first row's, and the last row's below it when the
// grid reaches into the next meeting year.
std::vector<int> summaryHeaderYears(const CObDoc& doc, int firstWeek);

// The first week number after a spin of `delta`: back 10 weeks, not below the history base; ahead
// 10 weeks, not past the current week + 150. A delta of 0 changes nothing.
int movedFirstWeek(int firstWeek, int delta, int historyBase, int currentWeek);

// The week indexes the grid's first row can start on: from the history's first week to the current
// week (a week number) + 150, as far as the spin control goes.
struct SummaryWeeks
{
    int first;
    int last;
};
SummaryWeeks summaryFirstWeeks(int historyBase, int currentWeek);

// One text of a row, with its colour.
struct SummaryText
{
    std::string text;
    NameColour colour = NameColour::Normal;
    bool operator==(const SummaryText&) const = default;
};
struct SummaryRow
{
    int state = 0;
    std::string date;
    // Normal view: speaker, talk, P, O, L, outgoing. P-O-L view: chairman, host, reader.
    std::vector<SummaryText> columns;
};
SummaryRow summaryRow(CObDoc& doc, int week, bool dutiesView);

// The grid's geometry for a client rectangle of `width` x `height` (integer divisions, as drawn).
struct SummaryColumn
{
    int textX; // where its texts are written (their right edge for the talk column)
    bool rightAligned;
    int headingX;  // where its heading is written
    int headingId; // 0: no heading
    bool operator==(const SummaryColumn&) const = default;
};
// The vertical lines, left to right.
std::vector<int> summaryLines(int width, bool dutiesView);
// The text columns of the row texts, in SummaryRow::columns order.
std::vector<SummaryColumn> summaryColumns(int width, bool dutiesView);
int summaryHeaderHeight(int height);
// Top of row `row`'s band (its horizontal line) and its text.
int summaryRowTop(int row, int height);
int summaryTextTop(int row, int height, int borderHeight);
// The date cell of a row: x from 0 to width / 10 + 1, y from top to bottom.
struct CellRect
{
    int left, top, right, bottom;
    bool operator==(const CellRect&) const = default;
};
CellRect summaryCell(int row, int width, int height);
// The band behind the outgoing column of a state 6 row in the normal view.
CellRect summaryOutgoingBand(int row, int width, int height);

// A click on the grid: the page its column opens and the row to select there; the header band only
// switches the page. Clicks on a line, outside the grid, on the date column of the P-O-L view, or
// on the column of a page the sheet does not hold match nothing.
struct GridHit
{
    SheetPage page;
    std::optional<int> row;
    bool operator==(const GridHit&) const = default;
};
std::optional<GridHit> summaryHit(int x, int y, int width, int height, bool dutiesView, bool hospitality,
                                  bool readers);
