#include "cli/ExportScheduleCommand.h"

#include "cli/CommandLine.h"
#include "cli/LoadedFolder.h"
#include "cli/WeekOption.h"
#include "exchange/ScheduleTextExport.h"

#include <CLI/CLI.hpp>

#include <memory>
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

void addExportScheduleCommand(CommandLine& cli)
{
    auto weeks = std::make_shared<ExportScheduleOptions>();
    CLI::App& command =
        cli.add("export-schedule", "Writes the schedule of a run of weeks to DIR/ptsched.txt",
                [&cli, weeks] { return runExportSchedule(cli.common, *weeks, cli.out, cli.err); });
    addWeekOption(command, "--first-week", weeks->firstWeek, "the first week")->required();
    command.add_option("--weeks", weeks->weeks, "number of weeks; 0 writes nothing")
        ->type_name("N")
        ->required()
        ->check(CLI::Range(0, 65535));
}
