#pragma once
// `ombry-cli export-talks`: every talk with a number and a title as NUMBER<TAB>TITLE lines in
// UTF-8, the format import-talks reads; to standard output, or to --out FILE.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct ExportTalksOptions
{
    std::string out; // empty: standard output
};

int runExportTalks(const CommonOptions& options, const ExportTalksOptions& exportTalks, std::ostream& out,
                   std::ostream& err);
