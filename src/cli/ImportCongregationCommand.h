#pragma once
// `ombry-cli import-congregation FILE`: imports a congregation exchange file as the import dialog
// does when OK is pressed with every brother chosen: the file's name or the one --name gives (the
// name edited in the dialog), the circuit found or the one --circuit gives (the circuit button's
// choice). One line per brother ("new" / "updated" / "left out") and per detached brother, a
// summary, and last one JSON object of the counts for scripts; --dry-run prints the same lines from
// the plan the import follows and stores nothing. A failure prints no JSON.
#include <iosfwd>
#include <optional>
#include <string>

struct CommonOptions;

struct ImportCongregationOptions
{
    std::string file;
    bool dryRun = false;
    std::optional<std::string> name; // UTF-8; none: the file's own
    int circuit = 0;                 // circuit id; 0: the one found by the file's circuit name
};

// Why --name cannot be the congregation's name as the dialog's edit takes it; empty when it can.
std::string checkImportName(const std::string& utf8);

int runImportCongregation(const CommonOptions& options, const ImportCongregationOptions& import,
                          std::ostream& out, std::ostream& err);
