#pragma once
// ombry-cli as a function: parses the arguments (without the program name), runs the subcommand and
// gives the exit code: 0 done, 1 failed (one line on `err`), 2 a usage error.
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// What --help prints of every command: its path below ombry-cli ("" for ombry-cli itself,
// "render program"), its description, and each option's name with its help text.
struct CliCommandHelp
{
    std::string path;
    std::string description;
    std::vector<std::pair<std::string, std::string>> options;
};
std::vector<CliCommandHelp> cliCommandHelp();
