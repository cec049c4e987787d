#pragma once
// `ombry-cli plan chairman|reader|host`: fills the open weeks of a run with the automatic choice
// of the schedule pages and writes history.dat, printing one line per week changed (its date and the
// brother), or one line saying that there was nothing to fill.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct PlanOptions
{
    std::string duty;  // chairman, reader or host
    int firstWeek = 0; // week index
    int weeks = 0;
    bool dryRun = false; // plan and print, write nothing
};

int runPlan(const CommonOptions& options, const PlanOptions& plan, std::ostream& out, std::ostream& err);
