/*
 * Prints the summary grid as tab-separated lines. The first week is either the one asked for,
 * which must be one the page can start on, or the current week. From there each of the
 * kSummaryRows weeks is worked out by summaryRow and written at once.
 */
#include "cli/SummaryCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "cli/WeekOption.h"
#include "platform/Codec.h"
#include "rules/SummaryRules.h"
#include "store/CObDoc.h"

#include <ostream>

namespace {

// The word brings its own leading blank, so a text in the normal colour gets nothing added.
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

// The weeks the page itself can show first, paging back and forth.
bool withinPage(const CObDoc& doc, int first, std::ostream& err)
{
    const SummaryWeeks weeks = summaryFirstWeeks(doc.historyBase(), doc.currentWeek());
    if (first >= weeks.first && first <= weeks.last)
        return true;
    err << "ombry-cli: the summary starts on a week from " << weekText(weeks.first) << " to "
        << weekText(weeks.last) << ", not on week " << first << "\n";
    return false;
}

} // namespace

int runSummary(const CommonOptions& options, const SummaryOptions& summary, std::ostream& out,
               std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder)
        return 1;
    CObDoc& doc = folder->doc();
    // currentWeek() counts from 1 and week indexes from 0: week number 1306 is index 1305. This
    // default is not put through withinPage; only a week the user gave is.
    const int first = summary.firstWeek.value_or(doc.currentWeek() - 1);
    if (summary.firstWeek && !withinPage(doc, first, err))
        return 1;
    for (int i = 0; i < kSummaryRows; ++i) {
        const int week = first + i;
        const SummaryRow row = summaryRow(doc, week, summary.dutiesView);
        std::string line = std::to_string(row.state);
        // An empty column still gets its tab, so later columns keep their places, but no colour
        // word.
        for (const SummaryText& t : row.columns)
            line += "\t" + t.text + (t.text.empty() ? "" : colourWord(t.colour));
        // The row's texts are Windows-1252 and are converted together here; the date is already
        // UTF-8 and must stay outside that conversion.
        out << week << "\t" << weekDate(doc, week) << "\t" << cp1252ToUtf8(line) << "\n";
    }
    return 0;
}
