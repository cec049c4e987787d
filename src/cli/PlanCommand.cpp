#include "cli/PlanCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "platform/Codec.h"
#include "rules/DutyRules.h"
#include "store/CObDoc.h"

#include <map>
#include <ostream>

namespace {

constexpr unsigned kWeekDate = kShortMonth | kWithYear;

const std::map<std::string, Duty>& dutyNames()
{
    static const std::map<std::string, Duty> names{
        {"chairman", Duty::Chairman}, {"reader", Duty::Reader}, {"host", Duty::Host}};
    return names;
}

// The duty's scheduling must be on: the sheet has no page for it otherwise.
bool scheduled(const CObDoc& doc, Duty duty, std::ostream& err)
{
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

bool insideHistory(const CObDoc& doc, const PlanOptions& plan, std::ostream& err)
{
    const int last = plan.firstWeek + plan.weeks - 1;
    if (doc.weeks().inWindow(plan.firstWeek) && doc.weeks().inWindow(last))
        return true;
    const int base = doc.historyBase();
    err << "ombry-cli: weeks " << plan.firstWeek << ".." << last << " lie outside the history (week indexes "
        << base << ".." << base + doc.weeks().rowCount() - 1 << ")\n";
    return false;
}

} // namespace

int runPlan(const CommonOptions& options, const PlanOptions& plan, std::ostream& out, std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, plan.dryRun ? FolderUse::Read : FolderUse::Write, err);
    if (!folder)
        return 1;
    CObDoc& doc = folder->doc();
    const Duty duty = dutyNames().at(plan.duty);
    if (!scheduled(doc, duty, err) || !insideHistory(doc, plan, err))
        return 1;
    const std::vector<PlannedWeek> planned = planWeeks(doc, duty, plan.firstWeek, plan.weeks);
    if (!planned.empty() && !plan.dryRun && !doc.SaveHistory())
        return 1; // the document has reported the failed write
    for (const PlannedWeek& p : planned)
        out << cp1252ToUtf8(doc.calendar().FormatWeek(p.week + 1, kWeekDate, 0)) << "\t"
            << cp1252ToUtf8(holderName(doc, duty, p.holder)) << "\n";
    return 0;
}
