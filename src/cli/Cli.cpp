/*
 * Builds the ombry-cli command tree with CLI11 and turns an argument list into one call of a run
 * function. The add functions register the commands, bind their options to variables and hand over
 * an action that reads those variables later. Parsing fills the variables and stores the matching
 * action in CommandLine::chosen; runCli calls it only once parsing has succeeded. A parse error
 * ends as one line on the error stream. cliCommandHelp builds the same tree, parses nothing and
 * walks it for the help texts.
 */
#include "cli/Cli.h"

#include "cli/BackupCommand.h"
#include "cli/CheckCommand.h"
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
#include "cli/RenderReports.h"
#include "cli/RestoreCommand.h"
#include "cli/SummaryCommand.h"
#include "cli/WeekOption.h"
#include "platform/Clock.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <sstream>

namespace {

// Stands in for the different exit codes CLI11 gives its error classes, so a caller sees one
// number for every kind of bad command line.
constexpr int kUsageError = 2;

// CLI11's message on one line, so that a script reads exactly one line per failure.
std::string oneLine(std::string message)
{
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

std::string checkToday(const std::string& text)
{
    // CLI11's validator convention: an empty result accepts the value, and any other text becomes
    // the error message, which CLI11 puts after the option's name.
    return parseTodayText(text) ? std::string() : "takes a date yymmdd, not " + text;
}

// What a parsed subcommand does; its result is the exit code.
using Action = std::function<int()>;

// The subcommands register here, each with the options every subcommand takes.
struct CommandLine
{
    // The registered callbacks keep a pointer to this CommandLine and the actions a reference to
    // it, so it must stay where it is, neither copied nor moved, for as long as the app can parse.
    CLI::App& app;
    std::ostream& out;
    std::ostream& err;
    // One object serves all the subcommands: each binds its --data, --ini and --today to these
    // same fields. They do not clash, because a run accepts just one subcommand, and an option
    // that is not given leaves the default in place.
    CommonOptions common;
    Action chosen; // set once a subcommand has parsed

    // A subcommand taking the common options; `run` becomes the chosen action when it parses.
    CLI::App& add(const std::string& name, const std::string& description, Action run)
    {
        return addTo(app, name, description, std::move(run));
    }
    // The same, under the subcommand `parent` (`render program`).
    CLI::App& addTo(CLI::App& parent, const std::string& name, const std::string& description, Action run)
    {
        // CLI11's app owns the new subcommand, so the reference returned below stays valid as long
        // as the app does.
        CLI::App* command = parent.add_subcommand(name, description);
        command->add_option("--data", common.data, "the data folder (default: the current folder)")
            ->type_name("DIR");
        command->add_option("--ini", common.ini, "the settings file (default: the program's own)")
            ->type_name("FILE");
        command->add_option("--today", common.today, "today's date (default: OMBRY_TODAY, else the clock)")
            ->type_name("YYMMDD")
            ->check(CLI::Validator(checkToday, ""));
        // The callback only stores the action and does no work. The run function therefore starts
        // after app.parse has returned, outside the try block in runCli, with every option already
        // checked. The lambda is not mutable, so `chosen` receives a copy of `run`.
        command->callback([this, run = std::move(run)] { chosen = run; });
        return *command;
    }
};

// Each subcommand's options, all in this one file (CLI11 is costly to compile); what a subcommand
// does is its run function, in its own file.

void addDumpCommand(CommandLine& cli)
{
    // With no options of its own, dump captures nothing but `cli`; the common fields are read when
    // the action runs, not when it is registered here.
    cli.add("dump", "Loads the data folder as the program does at start-up and prints it as JSON",
            [&cli] { return runDump(cli.common, cli.out, cli.err); });
}

void addCheckCommand(CommandLine& cli)
{
    // The pattern of the functions below: CLI11 writes parsed values through a reference to the
    // options object, long after this function has returned. The shared_ptr captured by the action
    // keeps that object alive, and copies of the action still point to the same one. Capturing the
    // struct itself by value would freeze the defaults from before parsing.
    auto check = std::make_shared<CheckOptions>();
    CLI::App& command = cli.add("check",
                                "Reads the data folder as the program does and lists what is wrong in its "
                                "files (exit 1 when anything is)",
                                [&cli, check] { return runCheck(cli.common, *check, cli.out, cli.err); });
    command.add_flag("--json", check->json,
                     "one JSON object: the findings (file, record, finding) and their count");
}

void addGenerateCommand(CommandLine& cli)
{
    auto generate = std::make_shared<GenerateOptions>();
    CLI::App& command =
        cli.add("generate", "Writes a large sample folder, creating it when missing",
                [&cli, generate] { return runGenerate(cli.common, *generate, cli.out, cli.err); });
    // CLI::Range includes both ends, here and below, so 2000 and 2099 are accepted while 1999 and
    // 2100 end as usage errors before runGenerate is called.
    command.add_option("--year", generate->year, "the year the folder is opened in (default: this year)")
        ->type_name("YYYY")
        ->check(CLI::Range(2000, 2099));
    command.add_flag("--limits", generate->limits,
                     "every table as full as its record ids allow (65535 congregations and brothers, "
                     "35535 circuits and volunteers, 99 topics, 1000 weeks and events)");
}

void addImportTalksCommand(CommandLine& cli)
{
    auto import = std::make_shared<ImportTalksOptions>();
    CLI::App& command =
        cli.add("import-talks", "Stores talk titles from a file of NUMBER<TAB>TITLE lines",
                [&cli, import] { return runImportTalks(cli.common, *import, cli.out, cli.err); });
    // A name without dashes makes this a positional argument: the path is given bare, as in
    // `import-talks titles.txt`.
    command.add_option("file", import->file, "the title file (UTF-8 or Windows-1252)")->required();
    command.add_flag("--dry-run", import->dryRun, "only count the titles that would change");
}

void addExportTalksCommand(CommandLine& cli)
{
    auto exportTalks = std::make_shared<ExportTalksOptions>();
    CLI::App& command =
        cli.add("export-talks", "Writes the talk titles as NUMBER<TAB>TITLE lines in UTF-8",
                [&cli, exportTalks] { return runExportTalks(cli.common, *exportTalks, cli.out, cli.err); });
    command.add_option("--out", exportTalks->out, "the file to write (default: standard output)")
        ->type_name("FILE");
}

void addPlanCommand(CommandLine& cli)
{
    auto plan = std::make_shared<PlanOptions>();
    CLI::App& command =
        cli.add("plan", "Fills the open weeks of a run with chairmen, readers or hosts in rotation",
                [&cli, plan] { return runPlan(cli.common, *plan, cli.out, cli.err); });
    // IsMember compares exactly, so `reader` passes and `Reader` is a usage error; runPlan gets
    // one of these three spellings.
    command.add_option("duty", plan->duty, "chairman, reader or host")
        ->required()
        ->check(CLI::IsMember({"chairman", "reader", "host"}));
    addWeekOption(command, "--first-week", plan->firstWeek, "the first week of the run")->required();
    command.add_option("--weeks", plan->weeks, "the number of weeks of the run")
        ->type_name("N")
        ->required()
        ->check(CLI::Range(1, 1000));
    command.add_flag("--dry-run", plan->dryRun, "print the choices without writing history.dat");
}

void addSummaryCommand(CommandLine& cli)
{
    auto summary = std::make_shared<SummaryOptions>();
    CLI::App& command =
        cli.add("summary", "Prints the 20 weeks of the summary grid with the state of every week",
                [&cli, summary] { return runSummary(cli.common, *summary, cli.out, cli.err); });
    // Optional here, unlike the same option of plan; when it is missing, firstWeek keeps the value
    // SummaryOptions starts with.
    addWeekOption(command, "--first-week", summary->firstWeek, "the grid's first week (default: this week)");
    command.add_flag("--duties", summary->dutiesView, "show chairman, host and reader names (P - O - L)");
}

void addExportScheduleCommand(CommandLine& cli)
{
    auto weeks = std::make_shared<ExportScheduleOptions>();
    CLI::App& command =
        cli.add("export-schedule", "Writes the schedule of a run of weeks to DIR/ptsched.txt",
                [&cli, weeks] { return runExportSchedule(cli.common, *weeks, cli.out, cli.err); });
    addWeekOption(command, "--first-week", weeks->firstWeek, "the first week")->required();
    // Zero is allowed, unlike for plan, and is no error. The upper end is only a coarse limit:
    // whether the run fits the loaded history is tested by runExportSchedule once the folder is
    // open.
    command.add_option("--weeks", weeks->weeks, "number of weeks; 0 writes nothing")
        ->type_name("N")
        ->required()
        ->check(CLI::Range(0, 65535));
}

void addExportIcsCommand(CommandLine& cli)
{
    auto ics = std::make_shared<ExportIcsOptions>();
    CLI::App& command = cli.add("export-ics", "Writes the schedule of a run of weeks as an iCalendar file",
                                [&cli, ics] { return runExportIcs(cli.common, *ics, cli.out, cli.err); });
    addWeekOption(command, "--first-week", ics->firstWeek, "the first week")->required();
    command.add_option("--weeks", ics->weeks, "number of weeks")
        ->type_name("N")
        ->required()
        ->check(CLI::Range(0, 65535));
    command.add_option("--out", ics->out, "the file to write (default DIR/ombry.ics)")->type_name("FILE");
    // The range starts at 1 because ExportIcsOptions uses 0 for "every duty"; that state is
    // reached only by leaving the option out.
    command.add_option("--brother", ics->brother, "only this brother's duties")
        ->type_name("ID")
        ->check(CLI::Range(1, 65535));
}

void addExportCongregationCommand(CommandLine& cli)
{
    auto exportCong = std::make_shared<ExportCongregationOptions>();
    CLI::App& command = cli.add(
        "export-congregation", "Writes one congregation's exchange file (.c1d) for other coordinators",
        [&cli, exportCong] { return runExportCongregation(cli.common, *exportCong, cli.out, cli.err); });
    // Here too 0 cannot be typed: it is the default, which makes runExportCongregation take the
    // local congregation.
    command.add_option("--cong", exportCong->cong, "the congregation's id (default: the local congregation)")
        ->type_name("ID")
        ->check(CLI::Range(1, 65535));
    command.add_option("--out", exportCong->out, "the file to write (default DIR/<name>.c1d)")
        ->type_name("FILE");
}

// `render` takes one report, each a subcommand with the parameters its table entry names.
void addRenderCommand(CommandLine& cli)
{
    namespace rp = render_param;
    // Added to the app directly and not through cli.add, so `render` itself has neither the common
    // options nor an action; both belong to the reports below it.
    CLI::App* render = cli.app.add_subcommand("render", "Draws a report into a PDF of 8.5 x 11 inch pages");
    // `render` alone must fail in the parser: it has no callback, so nothing would set `chosen`.
    render->require_subcommand(1);
    for (const RenderReport& report : renderReports()) {
        // Made anew in each turn of the loop, so that every report's action holds its own object
        // with its own report name.
        auto options = std::make_shared<RenderOptions>();
        options->report = std::string(report.name);
        CLI::App& command =
            cli.addTo(*render, options->report, std::string(report.description),
                      [&cli, options] { return runRender(cli.common, *options, cli.out, cli.err); });
        // The two masks decide in two steps: a bit in either one registers the option, and `need`
        // makes it mandatory only when the bit is in `required`. With kWeek in `required` and
        // kSlot in `optional`, the report demands --week, accepts --slot, and rejects --cong as
        // unknown.
        const unsigned takes = report.required | report.optional;
        const auto need = [&](unsigned param, CLI::Option* option) {
            if (report.required & param)
                option->required();
        };
        // This one bit stands for two options, and both follow the same rule: --first-week and
        // --weeks are mandatory together or optional together.
        if (takes & rp::kWeekRun) {
            need(rp::kWeekRun, addWeekOption(command, "--first-week", options->firstWeek, "the first week"));
            need(rp::kWeekRun,
                 command
                     .add_option("--weeks", options->weeks,
                                 "the number of weeks; a long run takes as many pages as it needs")
                     ->type_name("N")
                     ->check(CLI::Range(1, 1000)));
        }
        if (takes & rp::kWeek)
            need(rp::kWeek, addWeekOption(command, "--week", options->week, "the week"));
        if (takes & rp::kSlot)
            need(rp::kSlot, command.add_option("--slot", options->slot, "the outgoing place, 0 to 5")
                                ->type_name("K")
                                ->check(CLI::Range(0, 5)));
        if (takes & rp::kCong)
            need(rp::kCong, command.add_option("--cong", options->cong, "the congregation's id")
                                ->type_name("ID")
                                ->check(CLI::Range(1, 65535)));
        if (takes & rp::kCircuit)
            need(rp::kCircuit, command.add_option("--circuit", options->circuit, "the circuit's id")
                                   ->type_name("ID")
                                   ->check(CLI::Range(1, 65535)));
        if (takes & rp::kBrother)
            need(rp::kBrother, command.add_option("--brother", options->brother, "the brother's id")
                                   ->type_name("ID")
                                   ->check(CLI::Range(1, 65535)));
        // Outside the masks: every report takes --pdf and --dpi, whatever its table entry says,
        // and --pdf is mandatory.
        command.add_option("--pdf", options->pdf, "the PDF file to write")->type_name("FILE")->required();
        command.add_option("--dpi", options->dpi, "pixels per inch of the drawing (default 300)")
            ->type_name("N")
            ->check(CLI::Range(72, 1200));
    }
}

void addImportCongregationCommand(CommandLine& cli)
{
    auto import = std::make_shared<ImportCongregationOptions>();
    CLI::App& command =
        cli.add("import-congregation", "Imports a congregation exchange file (.c1d)",
                [&cli, import] { return runImportCongregation(cli.common, *import, cli.out, cli.err); });
    command.add_option("file", import->file, "the exchange file")->required();
    // checkImportName runs while the arguments are parsed, so a name it refuses is a usage error
    // and runImportCongregation is not entered.
    command
        .add_option("--name", import->name,
                    "the congregation's name (default: the file's); another name adds or updates that one")
        ->type_name("NAME")
        ->check(CLI::Validator(checkImportName, ""));
    command
        .add_option("--circuit", import->circuit,
                    "the congregation's circuit (default: the one the file names)")
        ->type_name("ID")
        ->check(CLI::Range(1, 65535));
    command.add_flag("--dry-run", import->dryRun, "only print what the import would do");
}

void addBackupCommands(CommandLine& cli)
{
    auto backup = std::make_shared<BackupOptions>();
    CLI::App& make =
        cli.add("backup", "Makes a backup set of the data folder in FOLDER (three older sets kept)",
                [&cli, backup] { return runBackup(cli.common, *backup, cli.out, cli.err); });
    make.add_option("--to", backup->to, "the backup folder (created when missing)")
        ->type_name("FOLDER")
        ->required();
    make.add_flag("--maps", backup->maps, "copy the congregations' map pictures too");
    // A second, separate command with its own options object; it shares this function with backup
    // but no state beyond the common options.
    auto restore = std::make_shared<RestoreOptions>();
    CLI::App& back = cli.add("restore", "Restores a backup set after keeping the data folder in a safety set",
                             [&cli, restore] { return runRestore(cli.common, *restore, cli.out, cli.err); });
    back.add_option("--from", restore->from, "the set's folder")->type_name("SET")->required();
    back.add_flag("--force", restore->force, "restore a set whose files are not whole");
}

} // namespace

namespace {

void addCommands(CommandLine& cli)
{
    // CLI11 reports --version, like --help, by throwing from parse; runCli catches that and ends
    // with success.
    cli.app.set_version_flag("--version", OMBRY_VERSION);
    // Exactly one subcommand. Without it a bare `ombry-cli` would parse successfully with no
    // action chosen.
    cli.app.require_subcommand(1);
    addDumpCommand(cli);
    addCheckCommand(cli);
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
    addBackupCommands(cli);
}

constexpr const char* kProgramDescription = "Reads and writes Ombry data folders without the windows.";

// Appends the command itself before those below it, so `render` comes ahead of its reports in the
// list.
void collectHelp(const CLI::App& command, const std::string& path, std::vector<CliCommandHelp>& into)
{
    CliCommandHelp help{path, command.get_description(), {}};
    for (const CLI::Option* option : command.get_options())
        help.options.push_back({option->get_name(), option->get_description()});
    into.push_back(std::move(help));
    // Called without a filter, get_subcommands returns only the commands met while parsing, which
    // here are none; a filter that accepts everything returns all registered ones. Names are
    // joined by a space below the top level, so `render` leads to `render program`.
    for (const CLI::App* below : command.get_subcommands([](const CLI::App*) { return true; }))
        collectHelp(*below, path.empty() ? below->get_name() : path + " " + below->get_name(), into);
}

} // namespace

// Shares addCommands with runCli, so a command or option added there appears in this list without
// further work.
std::vector<CliCommandHelp> cliCommandHelp()
{
    CLI::App app(kProgramDescription, "ombry-cli");
    // CommandLine needs two streams to refer to; as nothing is parsed, no action runs and nothing
    // is written to this one.
    std::ostringstream sink;
    CommandLine cli{app, sink, sink, {}, {}};
    addCommands(cli);
    std::vector<CliCommandHelp> help;
    collectHelp(app, "", help);
    return help;
}

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    CLI::App app(kProgramDescription, "ombry-cli");
    CommandLine cli{app, out, err, {}, {}};
    addCommands(cli);

    std::vector<std::string> reversed(args.rbegin(), args.rend()); // CLI11 takes them last first
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // CLI11 throws for help and version requests as well, with the success code; app.exit then
        // prints the text to `out` and returns 0.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success))
            return app.exit(e, out, err); // --help, --version
        // CLI11 takes an unknown command for a stray argument; name it as what it is.
        const auto& chosen = app.get_subcommands();
        // Only the first argument is judged, and only when no command was recognised: `chekc` is
        // named as an unknown command, `--bogus` keeps CLI11's message, and so does a wrong report
        // name after `render`. An empty first argument is fine to index, since a std::string
        // yields a null character at its end.
        const bool unknownCommand = chosen.empty() && !args.empty() && args[0][0] != '-';
        const std::string message = unknownCommand ? "unknown command: " + args[0] : oneLine(e.what());
        // A command's own help lists the options it takes.
        std::string help = "ombry-cli";
        // Follows the recognised commands down to the deepest one. When `render program` lacks
        // --pdf, the loop adds `render`, then `program`, and the hint reads `ombry-cli render
        // program --help`.
        for (const CLI::App* command = chosen.empty() ? nullptr : chosen.front(); command;) {
            help += " " + command->get_name();
            const auto below = command->get_subcommands();
            command = below.empty() ? nullptr : below.front();
        }
        help += " --help";
        err << "ombry-cli: " << message << " (see " << help << ")\n";
        return kUsageError;
    }
    // Calling an empty std::function would throw, hence the test. An exception from the action
    // passes to runCli's caller and is not mistaken for a usage error.
    return cli.chosen ? cli.chosen() : kUsageError;
}
