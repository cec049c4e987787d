#pragma once
// `ombry-cli export-ics`: writes the schedule of a run of weeks as an iCalendar file.
#include <iosfwd>
#include <string>

struct CommonOptions;

struct ExportIcsOptions
{
    int firstWeek = 0; // week index
    int weeks = 0;
    std::string out; // empty: DIR/ombry.ics
    int brother = 0; // 0: every duty
};

int runExportIcs(const CommonOptions& options, const ExportIcsOptions& ics, std::ostream& out,
                 std::ostream& err);
