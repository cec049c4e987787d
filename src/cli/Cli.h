#pragma once
// ombry-cli as a function: parses the arguments (without the program name), runs the subcommand and
// gives the exit code: 0 done, 1 failed (one line on `err`), 2 a usage error.
#include <iosfwd>
#include <string>
#include <vector>

int runCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
