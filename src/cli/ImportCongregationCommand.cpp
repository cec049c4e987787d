#include "cli/ImportCongregationCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "exchange/CongImport.h"
#include "platform/Codec.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"

#include <algorithm>
#include <ostream>

namespace {

std::string oneLine(const std::string& cp1252)
{
    std::string line = cp1252ToUtf8(cp1252);
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

void printSummary(int added, int updated, int detached, int leftOut, bool dryRun, std::ostream& out)
{
    out << (added + updated) << (dryRun ? " brothers would be imported (" : " brothers imported (") << added
        << " new, " << updated << " updated), " << detached << " detached";
    if (leftOut > 0)
        out << ", " << leftOut << " left out";
    out << (dryRun ? "; nothing stored" : "") << "\n";
}

// The same lines for what the import did and, in a dry run, for what it would do.
void printResult(const CongImport& plan, const ImportResult& result, bool dryRun, std::ostream& out)
{
    if (result.congId != 0 || result.congAdded) {
        out << "congregation " << oneLine(plan.name()) << (result.congAdded ? " (new)" : " (updated)")
            << "\n";
        if (!plan.circuitMissingText().empty())
            out << oneLine(plan.circuitMissingText()) << "\n";
    }
    int added = 0;
    for (const ImportedBrother& b : result.brothers) {
        added += b.added ? 1 : 0;
        out << (b.added ? "new " : "updated ") << oneLine(b.name) << "\n";
    }
    for (const PlannedBrother& p : result.leftOut)
        out << "left out " << oneLine(p.name) << " (an earlier line takes the same brother)\n";
    for (const DetachLine& d : result.detached)
        out << "detached " << oneLine(d.name) << "\n";
    printSummary(added, static_cast<int>(result.brothers.size()) - added,
                 static_cast<int>(result.detached.size()), static_cast<int>(result.leftOut.size()), dryRun,
                 out);
}

} // namespace

int runImportCongregation(const CommonOptions& options, const ImportCongregationOptions& import,
                          std::ostream& out, std::ostream& err)
{
    const ExchangeRead read = readExchangeFile(import.file);
    if (read.status != ExchangeRead::Read) {
        err << "ombry-cli: " << FormatMessage(oneLine(LoadString(read.messageId)), import.file) << "\n";
        return 1;
    }
    const auto folder = LoadedFolder::open(options, import.dryRun ? FolderUse::Read : FolderUse::Write, err);
    if (!folder)
        return 1;
    CongImport plan(folder->doc(), read.file);
    const std::vector<bool> everyLine(plan.lines().size(), true);
    // A dry run follows the plan the import follows, so it tells what the import then does.
    const ImportResult result = import.dryRun ? plan.preview(everyLine) : plan.apply(everyLine);
    if (result.status == ImportResult::NameMissing) {
        err << "ombry-cli: " << import.file << " names no congregation\n";
        return 1;
    }
    printResult(plan, result, import.dryRun, out);
    return result.status == ImportResult::Stored ? 0 : 1; // the document has said what it could not write
}
