// The command line of ombry-cli: usage errors, help, version and failures, in process.
#include "cli/Cli.h"
#include "cli/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Calls runCli with a list of arguments and checks the exit code, the output and the error text,
// without starting a process. The tests hold to one contract: 0 for success with an empty error
// text, 2 for a command line that is wrong in itself, 1 for a sound one whose folder cannot be
// used. Errors take a single line and leave the output empty. The help test walks the command
// table that cliCommandHelp() returns, so a new command is covered without a change here.
struct CliRun
{
    int code = 0;
    std::string out, err;
};

// New streams for each call, so no text carries over from one run to the next.
CliRun cli(const std::vector<std::string>& args)
{
    std::ostringstream out, err;
    const int code = runCli(args, out, err);
    return {code, out.str(), err.str()};
}

// Counts line ends, so a message without its final newline gives 0 and fails a check for one line.
int lines(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

struct UsageCase
{
    std::vector<std::string> args;
    const char* says; // part of the one-line message
};

TEST(Cli, UsageErrorsExitTwoWithOneLine)
{
    // The dates fail in two ways: 251399 has six digits but a month 13, and "tomorrow" has none.
    // Exit 2 for them shows that the value is judged as usage, before any question of what the
    // folder holds.
    const UsageCase cases[] = {
        {{}, "subcommand"},
        {{"frobnicate"}, "frobnicate"},
        {{"dump", "--bogus", "x"}, "--bogus"},
        {{"dump", "--data"}, "--data"},
        {{"dump", "--data", "/", "--today", "251399"}, "251399"},
        {{"dump", "--data", "/", "--today", "tomorrow"}, "tomorrow"},
        {{"generate", "--data", "/nowhere", "--year", "1999"}, "--year"},
        {{"dump", "extra"}, "extra"},
    };
    for (const UsageCase& c : cases) {
        // back() on an empty vector is undefined, and the first case has no arguments.
        SCOPED_TRACE(c.args.empty() ? "(none)" : c.args.back());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(lines(r.err), 1) << r.err;
        // The prefix "ombry-cli: " is 11 characters with its space.
        EXPECT_EQ(r.err.substr(0, 11), "ombry-cli: ") << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST(Cli, HelpOfTheToolAndOfEachCommandExitsZero)
{
    // The tool's own help must list a subcommand, the help of a command one of its options.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--help"}, "generate"},
        {{"dump", "--help"}, "--today"},
        {{"generate", "--help"}, "--year"},
    };
    for (const auto& [args, mentions] : cases) {
        SCOPED_TRACE(args.front());
        const CliRun r = cli(args);
        EXPECT_EQ(r.code, 0);
        EXPECT_EQ(r.err, "");
        EXPECT_NE(r.out.find(mentions), std::string::npos) << r.out;
    }
}

TEST(Cli, VersionIsTheProjectVersion)
{
    const CliRun r = cli({"--version"});
    EXPECT_EQ(r.code, 0);
    // The whole output is compared, so nothing but the version and one newline may be printed.
    EXPECT_EQ(r.out, std::string(OMBRY_VERSION) + "\n");
}

// Every command and subcommand says what it does and every option what it takes, and each command's
// own --help lists all of its options.
TEST(Cli, EveryCommandAndOptionHasAHelpText)
{
    const std::vector<CliCommandHelp> commands = cliCommandHelp();
    // With an empty table the loop below would pass without checking anything.
    ASSERT_GT(commands.size(), 15u);
    for (const CliCommandHelp& command : commands) {
        EXPECT_FALSE(command.description.empty()) << "ombry-cli " << command.path;
        std::vector<std::string> args;
        // The path is split at spaces, so a subcommand such as "plan deacon" becomes two arguments
        // before --help.
        std::istringstream words(command.path);
        for (std::string word; words >> word;)
            args.push_back(word);
        args.push_back("--help");
        const CliRun r = cli(args);
        EXPECT_EQ(r.code, 0) << command.path;
        for (const auto& [name, help] : command.options) {
            EXPECT_FALSE(help.empty()) << "ombry-cli " << command.path << " " << name;
            // An option is searched by its full name. Another name is cut at its first space, so
            // "week N" would be looked up as "week"; without a space find gives npos and the name
            // stays whole.
            const std::string shown = name.rfind("--", 0) == 0 ? name : name.substr(0, name.find(' '));
            EXPECT_NE(r.out.find(shown), std::string::npos) << command.path << " --help lacks " << name;
        }
    }
}

TEST(Cli, AMissingDataFolderFailsWithOneLine)
{
    const CliRun r = cli({"dump", "--data", "/no/such/ombry/folder", "--ini", "/no/such/ombry.INI"});
    // The command line is well formed and the folder is what fails, hence 1 and not 2.
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(lines(r.err), 1) << r.err;
    EXPECT_NE(r.err.find("/no/such/ombry/folder"), std::string::npos) << r.err;
}

TEST(Cli, AFileGivenAsTheDataFolderIsNamedAsNoFolder)
{
    const std::filesystem::path file = freshTempPath("not-a-folder");
    std::ofstream(file) << "a file\n";
    // generate is among them because it creates a missing folder, yet it must refuse a path that
    // is already a file.
    for (const char* command : {"dump", "summary", "generate"}) {
        SCOPED_TRACE(command);
        const CliRun r = cli({command, "--data", file.string(), "--ini", file.string() + ".INI"});
        EXPECT_EQ(r.code, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ombry-cli: " + file.string() + " is not a folder; --data names the data folder\n");
    }
    std::filesystem::remove(file);
}

TEST(Cli, UsageErrorsOfACommandPointAtItsOwnHelp)
{
    // The hint names the command once that is recognised, and for "plan deacon" it stops at plan.
    // An unknown command or an option in its place leads to the help of the tool.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"dump", "--bogus"}, "(see ombry-cli dump --help)"},
        {{"plan", "deacon", "--first-week", "1", "--weeks", "1"}, "(see ombry-cli plan --help)"},
        {{"export-ics", "--weeks", "1"}, "(see ombry-cli export-ics --help)"},
        {{"frobnicate"}, "(see ombry-cli --help)"},
        {{"--bogus"}, "(see ombry-cli --help)"},
    };
    for (const auto& [args, help] : cases) {
        SCOPED_TRACE(args.front());
        const CliRun r = cli(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(lines(r.err), 1) << r.err;
        EXPECT_NE(r.err.find(help), std::string::npos) << r.err;
    }
}

} // namespace
