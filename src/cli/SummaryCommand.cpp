#include "cli/SummaryCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "platform/Codec.h"
#include "rules/SummaryRules.h"
#include "store/CObDoc.h"

#include <ostream>

namespace {

const char* colourWord(NameColour colour)
{
    switch (colour) {
    case NameColour::Unavailable:
        return " [red]";
    case NameColour::Unconfirmed:
        return " [blue]";
    case NameColour::Conflict:
        return " [purple]";
    case NameColour::Normal:
        break;
    }
    return "";
}

} // namespace

int runSummary(const CommonOptions& options, const SummaryOptions& summary, std::ostream& out,
               std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder)
        return 1;
    CObDoc& doc = folder->doc();
    const int first = summary.firstWeek.value_or(doc.currentWeek() - 1);
    for (int i = 0; i < kSummaryRows; ++i) {
        const SummaryRow row = summaryRow(doc, first + i, summary.dutiesView);
        std::string line = row.date + "\t" + std::to_string(row.state);
        for (const SummaryText& t : row.columns)
            line += "\t" + t.text + (t.text.empty() ? "" : colourWord(t.colour));
        out << cp1252ToUtf8(line) << "\n";
    }
    return 0;
}
