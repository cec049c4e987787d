#pragma once
// The command line of ombry-cli: the options every subcommand takes and the place where
// subcommands register. Parsing itself is CLI11's; nothing here touches the data folder.
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace CLI {
class App;
}
class Clock;

struct CommonOptions
{
    std::string data = "."; // the data folder
    std::string ini;        // empty: the program's own settings file
    std::string today;      // yymmdd; empty: OMBRY_TODAY, else the system clock
};

// What a parsed subcommand does; its result is the exit code.
using Action = std::function<int()>;

struct CommandLine
{
    CLI::App& app;
    std::ostream& out;
    std::ostream& err;
    CommonOptions common;
    Action chosen; // set once a subcommand has parsed

    // A subcommand taking the common options; `run` becomes the chosen action when it parses.
    CLI::App& add(const std::string& name, const std::string& description, Action run);
};

// The clock the common options name: --today, else the system clock (which honours OMBRY_TODAY).
std::unique_ptr<Clock> clockOf(const CommonOptions& options);
// The settings file the program built beside `cliPath` reads, so that both share one file.
std::string defaultSettingsPath(const std::string& cliPath);
// --ini as an absolute path, or the program's own settings file.
std::string settingsPathOf(const CommonOptions& options);
// --data as an absolute, normalised path (it need not exist).
std::string dataPathOf(const CommonOptions& options);
// The end of a subcommand that wrote a file: its path on `out` and 0, or the failure message
// `messageId` (formatted with the path) on one line of `err` and 1.
int reportWrite(bool written, int messageId, const std::string& path, std::ostream& out, std::ostream& err);
