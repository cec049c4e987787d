#pragma once
// `ombry-cli export-congregation`: writes one congregation's exchange file (.c1d), the local
// congregation's unless --cong names another.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct ExportCongregationOptions
{
    int cong = 0;    // congregation id; 0: the local congregation
    std::string out; // empty: DIR/<the congregation's name>.c1d
};

int runExportCongregation(const CommonOptions& options, const ExportCongregationOptions& exportCong,
                          std::ostream& out, std::ostream& err);
