#pragma once
// Command-line arguments of ombry-cli: a subcommand and --name value options.
#include <map>
#include <optional>
#include <string>
#include <vector>

struct Args
{
    std::string command;
    std::map<std::string, std::string> options; // "--data" -> "DIR"

    std::optional<std::string> get(const std::string& name) const;
};

// Parses argv[1..]; on a usage error returns nothing and sets `error` to a one-line message.
std::optional<Args> parseArgs(const std::vector<std::string>& argv, const std::vector<std::string>& allowed,
                              std::string& error);
