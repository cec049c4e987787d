#include "cli/ExportScheduleCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "cli/WeekOption.h"
#include "exchange/ScheduleTextExport.h"

#include <ostream>

int runExportSchedule(const CommonOptions& options, const ExportScheduleOptions& weeks, std::ostream& out,
                      std::ostream& err)
{
    const auto folder = LoadedFolder::open(options, FolderUse::Read, err);
    if (!folder || !insideHistory(folder->doc(), weeks.firstWeek, weeks.weeks, err))
        return 1;
    // The folder's own files refuse writes here; the schedule file is no data file.
    const ScheduleTextResult result =
        writeScheduleText(folder->doc(), folder->exportFiles(), weeks.firstWeek, weeks.weeks);
    if (result.messageId == 0)
        return 0; // no weeks: nothing written
    return reportWrite(result.written, result.messageId, result.path, out, err);
}
