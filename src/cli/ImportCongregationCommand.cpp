#include "cli/ImportCongregationCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "exchange/CongImport.h"
#include "platform/Codec.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

std::string oneLine(const std::string& cp1252)
{
    std::string line = cp1252ToUtf8(cp1252);
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

void printCongregation(const CongImport& plan, bool added, std::ostream& out)
{
    out << "congregation " << oneLine(plan.name()) << (added ? " (new)" : " (updated)") << "\n";
    if (!plan.circuitMissingText().empty())
        out << oneLine(plan.circuitMissingText()) << "\n";
}

void printSummary(int added, int updated, int detached, bool dryRun, std::ostream& out)
{
    out << (added + updated) << (dryRun ? " brothers would be imported (" : " brothers imported (") << added
        << " new, " << updated << " updated), " << detached << " detached"
        << (dryRun ? "; nothing stored" : "") << "\n";
}

int printPlan(const CongImport& plan, std::ostream& out)
{
    printCongregation(plan, plan.existingCong() == 0, out);
    int added = 0;
    for (const ImportLine& line : plan.lines()) {
        const bool fresh = line.existingId == 0;
        added += fresh ? 1 : 0;
        out << (fresh ? "new " : "updated ") << oneLine(line.name) << "\n";
    }
    for (const DetachLine& d : plan.detachList())
        out << "detached " << oneLine(d.name) << "\n";
    printSummary(added, static_cast<int>(plan.lines().size()) - added,
                 static_cast<int>(plan.detachList().size()), true, out);
    return 0;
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
    if (import.dryRun)
        return printPlan(plan, out);
    const ImportResult result = plan.apply(std::vector<bool>(plan.lines().size(), true));
    if (result.status == ImportResult::NameMissing) {
        err << "ombry-cli: " << import.file << " names no congregation\n";
        return 1;
    }
    if (result.congId != 0)
        printCongregation(plan, result.congAdded, out);
    int added = 0;
    for (const ImportedBrother& b : result.brothers) {
        added += b.added ? 1 : 0;
        out << (b.added ? "new " : "updated ") << oneLine(b.name) << "\n";
    }
    for (const DetachLine& d : result.detached)
        out << "detached " << oneLine(d.name) << "\n";
    printSummary(added, static_cast<int>(result.brothers.size()) - added,
                 static_cast<int>(result.detached.size()), false, out);
    return result.status == ImportResult::Stored ? 0 : 1; // the document has said what it could not write
}

void addImportCongregationCommand(CommandLine& cli)
{
    auto import = std::make_shared<ImportCongregationOptions>();
    CLI::App& command =
        cli.add("import-congregation", "Imports a congregation exchange file (.c1d)",
                [&cli, import] { return runImportCongregation(cli.common, *import, cli.out, cli.err); });
    command.add_option("file", import->file, "the exchange file")->required();
    command.add_flag("--dry-run", import->dryRun, "only print what the import would do");
}
