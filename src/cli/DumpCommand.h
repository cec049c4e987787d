#pragma once
// `ombry-cli dump`: the data folder loaded as at start-up, printed as one line of JSON.
#include <iosfwd>

struct CommonOptions;

int runDump(const CommonOptions& options, std::ostream& out, std::ostream& err);
