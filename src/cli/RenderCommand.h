#pragma once
// `ombry-cli render REPORT`: a report drawn through its generator into a PDF, one page band a page.
// The reports and what each takes are in RenderReports.h.
#include <iosfwd>

struct CommonOptions;
struct RenderOptions;

int runRender(const CommonOptions& options, const RenderOptions& render, std::ostream& out,
              std::ostream& err);
