#include "cli/Cli.h"

#include "cli/CommandLine.h"
#include "cli/DumpCommand.h"
#include "cli/ExportCongregationCommand.h"
#include "cli/ExportIcsCommand.h"
#include "cli/ExportScheduleCommand.h"
#include "cli/ExportTalksCommand.h"
#include "cli/GenerateCommand.h"
#include "cli/ImportCongregationCommand.h"
#include "cli/ImportTalksCommand.h"
#include "cli/PlanCommand.h"
#include "cli/RenderCommand.h"
#include "cli/SummaryCommand.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

namespace {

constexpr int kUsageError = 2;

// CLI11's message on one line, so that a script reads exactly one line per failure.
std::string oneLine(std::string message)
{
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

} // namespace

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CLI::App app("Reads and writes Ombry data folders without the windows.", "ombry-cli");
    app.set_version_flag("--version", OMBRY_VERSION);
    app.require_subcommand(1);
    CommandLine cli{app, out, err, {}, {}};
    addDumpCommand(cli);
    addGenerateCommand(cli);
    addImportTalksCommand(cli);
    addExportTalksCommand(cli);
    addPlanCommand(cli);
    addSummaryCommand(cli);
    addExportScheduleCommand(cli);
    addExportIcsCommand(cli);
    addExportCongregationCommand(cli);
    addRenderCommand(cli);
    addImportCongregationCommand(cli);

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e, out, err); // --help, --version
        // CLI11 takes an unknown command for a stray argument; name it as what it is.
        const auto& chosen = app.get_subcommands();
        const bool unknownCommand = chosen.empty() && !args.empty() && args[0][0] != '-';
        const std::string message = unknownCommand ? "unknown command: " + args[0] : oneLine(e.what());
        // A command's own help lists the options it takes.
        const std::string help =
            chosen.empty() ? "ombry-cli --help" : "ombry-cli " + chosen.front()->get_name() + " --help";
        err << "ombry-cli: " << message << " (see " << help << ")\n";
        return kUsageError;
    }
    return cli.chosen ? cli.chosen() : kUsageError;
}
