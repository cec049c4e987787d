#pragma once
// `ombry-cli render program|wishlist`: a report drawn through its generator into a PDF, one page band
// a page.
#include <iosfwd>
#include <optional>
#include <string>

struct CommonOptions;

struct RenderOptions
{
    std::string report;           // "program" or "wishlist"
    std::optional<int> firstWeek; // week index; the Program's run of weeks, which it needs
    std::optional<int> weeks;
    std::string pdf;
    int dpi = 300;
};

int runRender(const CommonOptions& options, const RenderOptions& render, std::ostream& out,
              std::ostream& err);
