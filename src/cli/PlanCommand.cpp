/*
 * Fills open weeks for one duty: opens the folder, checks that the duty is scheduled and the weeks
 * lie inside the history, plans, commits, and prints the result. A dry run goes through the same
 * planning on a folder opened for reading and skips the commit.
 */
#include "cli/PlanCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "cli/WeekOption.h"
#include "platform/Codec.h"
#include "rules/DutyRules.h"
#include "store/CObDoc.h"

#include <map>
#include <ostream>
#include <utility>
#include <vector>

namespace {

// `at` throws for a name that is not in this map, so runPlan relies on plan.duty being one of the
// three.
const std::map<std::string, Duty>& dutyNames()
{
    static const std::map<std::string, Duty> names{
        {"chairman", Duty::Chairman}, {"reader", Duty::Reader}, {"host", Duty::Host}};
    return names;
}

// The duty's scheduling must be on: the sheet has no page for it otherwise.
bool scheduled(const CObDoc& doc, Duty duty, std::ostream& err)
{
    // Reader and host each have a switch in the settings; a chairman passes without a check.
    if (duty == Duty::Reader && !doc.canScheduleReader()) {
        err << "ombry-cli: reader scheduling is off in the settings\n";
        return false;
    }
    if (duty == Duty::Host && !doc.canScheduleHospitality()) {
        err << "ombry-cli: hospitality scheduling is off in the settings\n";
        return false;
    }
    return true;
}

// The filled weeks as they now stand, for the document's commit.
std::vector<std::pair<int, HistoryRecord>> plannedRecords(const CObDoc& doc,
                                                          const std::vector<PlannedWeek>& planned)
{
    // PlannedWeek supplies the week, and the record is read back from the document, so this must
    // run after planWeeks.
    std::vector<std::pair<int, HistoryRecord>> records;
    for (const PlannedWeek& p : planned)
        records.emplace_back(p.week, doc.WeekRecord(p.week));
    return records;
}

} // namespace

int runPlan(const CommonOptions& options, const PlanOptions& plan, std::ostream& out, std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, plan.dryRun ? FolderUse::Read : FolderUse::Write, err);
    if (!folder)
        return 1;
    CObDoc& doc = folder->doc();
    const Duty duty = dutyNames().at(plan.duty);
    if (!scheduled(doc, duty, err) || !insideHistory(doc, plan.firstWeek, plan.weeks, err))
        return 1;
    const std::vector<PlannedWeek> planned = planWeeks(doc, duty, plan.firstWeek, plan.weeks);
    // Commits before printing, so a failed write never lists weeks as filled. An empty plan writes
    // nothing and still counts as success.
    if (!planned.empty() && !plan.dryRun && !doc.commitWeeks(plannedRecords(doc, planned)))
        return 1; // the document has reported the failed write
    for (const PlannedWeek& p : planned)
        out << weekDate(doc, p.week) << "\t" << cp1252ToUtf8(holderName(doc, duty, p.holder)) << "\n";
    // The range includes both ends: first week 10 and 4 weeks print as 10..13.
    if (planned.empty())
        out << "nothing to fill in weeks " << plan.firstWeek << ".." << plan.firstWeek + plan.weeks - 1
            << ": no open week that a " << plan.duty << " can be chosen for\n";
    return 0;
}
