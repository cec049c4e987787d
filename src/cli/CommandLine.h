#pragma once
// The command line of ombry-cli: the options every subcommand takes and what they mean. The
// subcommands register in Cli.cpp, the one file that parses (with CLI11); nothing here touches the
// data folder.
#include <iosfwd>
#include <memory>
#include <string>

class Clock;

struct CommonOptions
{
    std::string data = "."; // the data folder
    std::string ini;        // empty: the program's own settings file
    std::string today;      // yymmdd; empty: OMBRY_TODAY, else the system clock
};

// The clock the common options name: --today, else the system clock (which honours OMBRY_TODAY).
std::unique_ptr<Clock> clockOf(const CommonOptions& options);
// The settings file the program built beside `cliPath` reads, so that both share one file.
std::string defaultSettingsPath(const std::string& cliPath);
// --ini as an absolute path, or the program's own settings file.
std::string settingsPathOf(const CommonOptions& options);
// --data as an absolute, normalised path (it need not exist).
std::string dataPathOf(const CommonOptions& options);
// The one line on `err` for a --data that names no folder: nothing there, or a file.
void reportNoFolder(const CommonOptions& options, std::ostream& err);
// The end of a subcommand that wrote a file: its path on `out` and 0, or the failure message
// `messageId` (formatted with the path) on one line of `err` and 1.
int reportWrite(bool written, int messageId, const std::string& path, std::ostream& out, std::ostream& err);
