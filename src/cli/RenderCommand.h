#pragma once
// `ombry-cli render program`: a report drawn through its generator into a PDF, one page band a page.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct RenderOptions
{
    std::string report; // "program"
    int firstWeek = 0;  // week index
    int weeks = 0;
    std::string pdf;
    int dpi = 300;
};

int runRender(const CommonOptions& options, const RenderOptions& render, std::ostream& out,
              std::ostream& err);
