/*
 * Runs the folder check on a folder opened for reading and prints its findings as text lines or
 * one JSON object; the exit code is 1 both for findings and for a folder that cannot be opened.
 */
#include "cli/CheckCommand.h"

#include "cli/LoadedFolder.h"
#include "store/CObDoc.h"
#include "store/FolderCheck.h"

#include <nlohmann/json.hpp>

#include <ostream>

int runCheck(const CommonOptions& options, const CheckOptions& check, std::ostream& out, std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder)
        return 1;
    const std::vector<FolderFinding> findings = checkFolder(folder->doc().files(), folder->doc());
    if (check.json) {
        nlohmann::json list = nlohmann::json::array();
        // A negative record becomes JSON null, so a reader of the output need not know that
        // numbers below zero name no record.
        for (const FolderFinding& f : findings)
            list.push_back({{"file", f.file},
                            {"record", f.record < 0 ? nlohmann::json() : nlohmann::json(f.record)},
                            {"finding", f.what}});
        out << nlohmann::json{{"findings", list}, {"count", findings.size()}}.dump() << "\n";
    } else {
        for (const FolderFinding& f : findings)
            out << findingLine(f) << "\n";
    }
    return findings.empty() ? 0 : 1;
}
