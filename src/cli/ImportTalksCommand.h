#pragma once
// `ombry-cli import-talks FILE`: talk titles from a text file of NUMBER<TAB>TITLE lines, stored at
// once (talk.dat). A file with a bad line changes nothing: each problem is one line on the error
// stream and the exit code is 1. --dry-run only counts.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct ImportTalksOptions
{
    std::string file;
    bool dryRun = false;
};

int runImportTalks(const CommonOptions& options, const ImportTalksOptions& import, std::ostream& out,
                   std::ostream& err);
