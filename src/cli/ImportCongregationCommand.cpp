/*
 * Imports a congregation file in fixed steps: check the given name, read the file, open the
 * folder, build a CongImport plan, adjust its name and circuit, then preview or apply it. Name and
 * file come first, so a bad one is refused before the folder is locked or loaded. Preview and
 * apply both give an ImportResult, which lets the same printers serve a dry run and a real one.
 * Each failure returns 1 before anything reaches `out`.
 */
#include "cli/ImportCongregationCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "exchange/CongImport.h"
#include "platform/Codec.h"
#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ostream>

namespace {

// A line break inside a name or message would split one output line into two, so it becomes a
// space.
std::string oneLine(const std::string& cp1252)
{
    std::string line = cp1252ToUtf8(cp1252);
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// With 2 added, 3 updated, 1 detached and none left out, a real run prints "5 brothers imported (2
// new, 3 updated), 1 detached". The part about those left out appears only above zero.
void printSummary(int added, int updated, int detached, int leftOut, bool dryRun, std::ostream& out)
{
    out << (added + updated) << (dryRun ? " brothers would be imported (" : " brothers imported (") << added
        << " new, " << updated << " updated), " << detached << " detached";
    if (leftOut > 0)
        out << ", " << leftOut << " left out";
    out << (dryRun ? "; nothing stored" : "") << "\n";
}

struct Counts
{
    int added = 0, updated = 0, leftOut = 0, detached = 0;
};

// The summary and the JSON both take their numbers from here, so they cannot disagree.
Counts countsOf(const ImportResult& result)
{
    Counts c;
    // Both branches are int lvalues, so the increment lands on the chosen counter itself.
    for (const ImportedBrother& b : result.brothers)
        ++(b.added ? c.added : c.updated);
    c.leftOut = static_cast<int>(result.leftOut.size());
    c.detached = static_cast<int>(result.detached.size());
    return c;
}

// The same lines for what the import did and, in a dry run, for what it would do.
void printResult(const CongImport& plan, const ImportResult& result, bool dryRun, std::ostream& out)
{
    // Testing congAdded as well keeps this line for a dry run that would add the congregation,
    // whatever congId then holds.
    if (result.congId != 0 || result.congAdded) {
        out << "congregation " << oneLine(plan.name()) << (result.congAdded ? " (new)" : " (updated)")
            << "\n";
        if (plan.circuit() == 0 && !plan.circuitMissingText().empty())
            out << oneLine(plan.circuitMissingText()) << "\n";
    }
    for (const ImportedBrother& b : result.brothers)
        out << (b.added ? "new " : "updated ") << oneLine(b.name) << "\n";
    for (const PlannedBrother& p : result.leftOut)
        out << "left out " << oneLine(p.name) << " (an earlier line takes the same brother)\n";
    for (const DetachLine& d : result.detached)
        out << "detached " << oneLine(d.name) << "\n";
    const Counts c = countsOf(result);
    printSummary(c.added, c.updated, c.detached, c.leftOut, dryRun, out);
}

// The last line, for scripts: the congregation (null when a dry run would add it) and the counts.
void printJson(const ImportResult& result, bool dryRun, std::ostream& out)
{
    const Counts c = countsOf(result);
    // ordered_json keeps the keys in the order they are set; the plain json type would sort them
    // by name.
    nlohmann::ordered_json j;
    if (dryRun && result.congAdded)
        j["congregation"] = nullptr;
    else
        j["congregation"] = result.congId;
    j["congregationAdded"] = result.congAdded;
    j["added"] = c.added;
    j["updated"] = c.updated;
    j["leftOut"] = c.leftOut;
    j["detached"] = c.detached;
    j["dryRun"] = dryRun;
    out << j.dump() << "\n";
}

// The circuit of --circuit must be one of the folder's.
bool chooseCircuit(const CObDoc& doc, int circuit, CongImport& plan, const CommonOptions& options,
                   std::ostream& err)
{
    // 0 means that no circuit was given, and the plan keeps the one it found itself.
    if (circuit == 0)
        return true;
    if (!doc.FindCircuit(circuit)) {
        err << "ombry-cli: no circuit " << circuit << " in " << dataPathOf(options) << "\n";
        return false;
    }
    plan.setCircuit(circuit);
    return true;
}

} // namespace

// --name as the dialog's edit takes it: Windows-1252 characters, no control character, at most
// the edit's length, not blank.
std::string checkImportName(const std::string& utf8)
{
    // The checks run on the converted bytes, so "é" counts as one character against the limit, not
    // as its two UTF-8 bytes.
    const std::string name = utf8ToCp1252(utf8);
    // A character that Windows-1252 lacks does not survive the way there and back, so any
    // difference from the input refuses the name.
    if (cp1252ToUtf8(name) != utf8)
        return "takes only characters of Windows-1252";
    // Where char is signed, "é" (0xE9) is negative and would pass for a control character without
    // the cast.
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return "takes no control character";
    if (name.size() > static_cast<std::size_t>(CongImport::kNameTyped))
        return "takes at most " + std::to_string(CongImport::kNameTyped) + " characters";
    if (isBlank(name))
        return "is blank";
    return {};
}

int runImportCongregation(const CommonOptions& options, const ImportCongregationOptions& import,
                          std::ostream& out, std::ostream& err)
{
    if (import.name) {
        if (const std::string refusal = checkImportName(*import.name); !refusal.empty()) {
            err << "ombry-cli: --name " << refusal << "\n";
            return 1;
        }
    }
    const ExchangeRead read = readExchangeFile(import.file);
    if (read.status != ExchangeRead::Read) {
        err << "ombry-cli: " << FormatMessage(oneLine(LoadString(read.messageId)), import.file) << "\n";
        return 1;
    }
    const auto folder = LoadedFolder::open(options, import.dryRun ? FolderUse::Read : FolderUse::Write, err);
    if (!folder)
        return 1;
    CongImport plan(folder->doc(), read.file);
    // Name and circuit must be set before preview or apply, which work from the plan as it then
    // stands. The conversion loses nothing, since checkImportName has already tried it both ways.
    if (import.name)
        plan.setName(utf8ToCp1252(*import.name)); // as typed into the dialog's name
    if (!chooseCircuit(folder->doc(), import.circuit, plan, options, err))
        return 1;
    // One flag for each line of the plan, all set: every brother is chosen.
    const std::vector<bool> everyLine(plan.lines().size(), true);
    // A dry run follows the plan the import follows, so it tells what the import then does.
    const ImportResult result = import.dryRun ? plan.preview(everyLine) : plan.apply(everyLine);
    // This status gets its own message because the user can cure it with --name.
    if (result.status == ImportResult::NameMissing) {
        err << "ombry-cli: " << import.file << " names no congregation; give one with --name\n";
        return 1;
    }
    if (result.status != ImportResult::Stored)
        return 1; // the document has said what it could not write
    printResult(plan, result, import.dryRun, out);
    printJson(result, import.dryRun, out);
    return 0;
}
