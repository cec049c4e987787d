#pragma once
// `ombry-cli check`: the folder read as at start-up and every finding of the folder check, one line
// each (or one JSON object with --json). Exit 0 when there is none, 1 with findings. Changes nothing.
#include <iosfwd>

struct CommonOptions;

struct CheckOptions
{
    bool json = false;
};

int runCheck(const CommonOptions& options, const CheckOptions& check, std::ostream& out, std::ostream& err);
