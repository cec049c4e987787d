/*
 * Decides from the command line and a few environment values whether the program runs, and on
 * which data folder, or prints its version, its usage or an error. ofProcess is the one place here
 * that reads the process's own state. parseStartUpArgs and userDataFolder work on the values
 * passed to them, so they give the same answer for the same input.
 */
#include "store/StartUpArgs.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

constexpr const char* kUserData = "--user-data";

// A lone "-" is too short to be an option and so counts as a folder name.
bool isOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-';
}

StartUpArgs usageError(std::string message)
{
    return {StartUpArgs::Action::UsageError, {}, std::move(message)};
}

} // namespace

StartUpEnvironment StartUpEnvironment::ofProcess()
{
    StartUpEnvironment env;
    std::error_code ec;
    // With the error code argument a failure gives an empty path instead of an exception.
    env.currentFolder = fs::current_path(ec).string();
    if (const char* xdg = std::getenv("XDG_DATA_HOME"))
        env.xdgDataHome = xdg;
    // An empty HOME counts as unset and falls through to the password database.
    if (const char* home = std::getenv("HOME"); home && home[0])
        env.home = home;
    else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir)
        env.home = user->pw_dir;
    return env;
}

std::string userDataFolder(const StartUpEnvironment& env)
{
    if (!env.xdgDataHome.empty() && env.xdgDataHome[0] == '/')
        return (fs::path(env.xdgDataHome) / "ombry").lexically_normal().string();
    if (env.home.empty())
        return {};
    return (fs::path(env.home) / ".local" / "share" / "ombry").lexically_normal().string();
}

StartUpArgs parseStartUpArgs(const std::vector<std::string>& args, const StartUpEnvironment& env)
{
    const auto has = [&](const char* name) {
        return std::find(args.begin(), args.end(), name) != args.end();
    };
    if (has("--version"))
        return {StartUpArgs::Action::PrintVersion, {}, {}};
    if (has("--help") || has("-h"))
        return {StartUpArgs::Action::PrintUsage, {}, {}};
    bool userData = false;
    std::vector<std::string> folders;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
        // Only the first "--" ends the options; after it "-x" or a second "--" is taken as a
        // folder name.
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg == kUserData)
            userData = true;
        else if (!optionsEnded && isOption(arg))
            return usageError("unknown option " + arg);
        else
            folders.push_back(arg);
    }
    // A repeated --user-data counts once, while "a b" or "a --user-data" adds up to 2 and is
    // refused.
    if (folders.size() + (userData ? 1 : 0) > 1)
        return usageError("takes one data folder: DATA_FOLDER or --user-data");
    std::string folder = env.currentFolder;
    if (userData) {
        folder = userDataFolder(env);
        if (folder.empty())
            return usageError("--user-data: there is no home folder and no absolute XDG_DATA_HOME");
    } else if (!folders.empty()) {
        if (folders.front().empty())
            return usageError("the data folder is an empty name");
        // An absolute name replaces the working folder in this join. From /home/a, "../b/" becomes
        // "/home/b/" and loses its slash below. The disk is not consulted, so a folder that is
        // still missing works too.
        folder = (fs::path(env.currentFolder) / folders.front()).lexically_normal().string();
    }
    // The folder's own name, without the slash a typed path may end with.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return {StartUpArgs::Action::Run, folder, {}};
}

std::string startUpUsage()
{
    return "Usage: ombry [DATA_FOLDER | --user-data]\n"
           "Plans the public talks of a congregation on the data files of DATA_FOLDER (default: the\n"
           "current folder); the folder is created when missing.\n"
           "  --user-data  the data folder is $XDG_DATA_HOME/ombry (default ~/.local/share/ombry)\n"
           "  --version    print the version\n"
           "  --help       print this text\n";
}
