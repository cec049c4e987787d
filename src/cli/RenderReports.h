#pragma once
// The reports `ombry-cli render` draws, one entry each: its subcommand's name, the parameters it
// takes, what those must name in the folder and the generator that draws it. Adding a report is one
// entry in RenderReports.cpp; Cli.cpp makes a subcommand of each.
#include "reports/PageLayout.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CObDoc;

// The parameters a report may take (bits of RenderReport::required and ::optional).
namespace render_param {
constexpr unsigned kWeekRun = 1;  // --first-week INDEX --weeks N, always both
constexpr unsigned kWeek = 2;     // --week INDEX
constexpr unsigned kSlot = 4;     // --slot K, an outgoing place 0..5
constexpr unsigned kCong = 8;     // --cong ID
constexpr unsigned kCircuit = 16; // --circuit ID
constexpr unsigned kBrother = 32; // --brother ID
} // namespace render_param

struct RenderOptions
{
    std::string report; // the subcommand's name
    std::optional<int> firstWeek, weeks, week, slot, cong, circuit, brother;
    std::string pdf;
    int dpi = 300;
};

struct RenderReport
{
    std::string_view name;
    std::string_view description;
    unsigned required = 0; // the parameters it needs
    unsigned optional = 0; // and those it may take besides
    // What the parameters name, checked before anything is drawn: empty when the report can be
    // drawn, else the one line that says what names nothing (the command then fails). None: every
    // value the options accept can be drawn.
    std::function<std::string(CObDoc& doc, const RenderOptions& options)> check;
    // Draws the report and returns its number of pages.
    std::function<int(Surface& target, const ReportContext& context, const RenderOptions& options)> draw;
};

const std::vector<RenderReport>& renderReports();
const RenderReport* findRenderReport(std::string_view name);
