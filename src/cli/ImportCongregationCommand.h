#pragma once
// `ombry-cli import-congregation FILE`: imports a congregation exchange file as the import dialog
// does when OK is pressed at once (every brother chosen, the file's name and the circuit found).
// One line per brother ("new" / "updated" / "left out") and per detached brother, then a summary;
// --dry-run prints the same lines from the plan the import follows and stores nothing.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct ImportCongregationOptions
{
    std::string file;
    bool dryRun = false;
};

int runImportCongregation(const CommonOptions& options, const ImportCongregationOptions& import,
                          std::ostream& out, std::ostream& err);
