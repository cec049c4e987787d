/*
 * Splits a command line into a subcommand and name/value pairs, checked against the caller's list
 * of allowed names; get then looks a value up by its full name, dashes included.
 */
#include "cli/Args.h"

#include <algorithm>

std::optional<std::string> Args::get(const std::string& name) const
{
    const auto it = options.find(name);
    return it == options.end() ? std::nullopt : std::optional<std::string>(it->second);
}

std::optional<Args> parseArgs(const std::vector<std::string>& argv, const std::vector<std::string>& allowed,
                              std::string& error)
{
    Args args;
    if (argv.empty() || argv[0].rfind("--", 0) == 0) {
        error = "usage: ombry-cli <dump|generate> [options]";
        return std::nullopt;
    }
    args.command = argv[0];
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& name = argv[i];
        if (std::find(allowed.begin(), allowed.end(), name) == allowed.end()) {
            error = "unknown option: " + name;
            return std::nullopt;
        }
        if (i + 1 >= argv.size()) {
            error = "missing value for " + name;
            return std::nullopt;
        }
        // The value is taken as it stands, even if it begins with dashes, and a repeated option
        // keeps its last value.
        args.options[name] = argv[++i];
    }
    return args;
}
