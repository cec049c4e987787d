#pragma once
// What the program's command line asks for: the data folder to open (the working folder, a folder
// named as the argument, or the user's own data folder with --user-data), or only the version or the
// usage. Qt-free, creates nothing; Qt's own options are taken out of the arguments before this.
#include <string>
#include <vector>

// The parts of the process's environment that choose the data folder.
struct StartUpEnvironment
{
    std::string currentFolder;
    std::string xdgDataHome; // $XDG_DATA_HOME, empty when unset
    std::string home;        // $HOME, else the user's home from the password database

    static StartUpEnvironment ofProcess();
};

struct StartUpArgs
{
    enum class Action
    {
        Run,
        PrintVersion,
        PrintUsage,
        UsageError,
    };
    Action action = Action::Run;
    std::string dataFolder; // for Run: absolute, created by the caller when missing
    std::string error;      // for UsageError: one line
};

// `args` without the program name. --version and --help win over anything else.
StartUpArgs parseStartUpArgs(const std::vector<std::string>& args, const StartUpEnvironment& env);

// The user's own data folder: $XDG_DATA_HOME/ombry when that is an absolute path (a relative one is to
// be ignored), else ~/.local/share/ombry; empty without any home.
std::string userDataFolder(const StartUpEnvironment& env);

// The lines of `ombry --help`.
std::string startUpUsage();
