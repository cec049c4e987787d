#pragma once
// The subcommands of ombry-cli, callable in process (tests pass string streams).
#include <iosfwd>
#include <string>
#include <vector>

// dump [--data DIR] [--ini FILE] [--today YYMMDD]: the start-up load, printed as JSON.
int runDump(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);
// generate --data DIR [--scale N]: writes the large benchmark folder.
int runGenerate(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);
// The settings file the dump reads by default: the one of the program built beside `cliPath`.
std::string defaultSettingsPath(const std::string& cliPath);
// Dispatches on argv[0].
int runCli(const std::vector<std::string>& argv, std::ostream& out, std::ostream& err);
