#pragma once
// `ombry-cli export-schedule`: writes ptsched.txt into the data folder for a run of weeks.
#include <iosfwd>

struct CommonOptions;

struct ExportScheduleOptions
{
    int firstWeek = 0; // week index
    int weeks = 0;     // 0 writes nothing
};

int runExportSchedule(const CommonOptions& options, const ExportScheduleOptions& weeks, std::ostream& out,
                      std::ostream& err);
