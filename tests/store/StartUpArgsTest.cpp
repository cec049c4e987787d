/*
 * Checks how a command line and an environment together decide the start-up action and the data
 * folder. Each table row becomes the parameter of one test run, which parses the row's arguments
 * with its environment and compares the outcome. A separate test checks that the usage text
 * mentions the arguments and the per-user folder.
 */
#include "store/StartUpArgs.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Action = StartUpArgs::Action;

// In order: the working folder, XDG_DATA_HOME and the home folder. A relative argument is resolved
// against the first, so "../Data/" gives /work/Data.
const StartUpEnvironment kEnv{"/work/here", "", "/home/ana"};

struct ArgsCase
{
    std::vector<std::string> args;
    StartUpEnvironment env;
    Action action;
    std::string folder; // for Run
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ArgsCase; otherwise failures would show a row as raw bytes.
void PrintTo(const ArgsCase& c, std::ostream* os)
{
    *os << "ombry";
    // The quotes keep an empty argument visible: the row {""} prints as ombry ''.
    for (const std::string& a : c.args)
        *os << " '" << a << "'";
}

class StartUpArgsCases : public ::testing::TestWithParam<ArgsCase>
{
};

TEST_P(StartUpArgsCases, ChoosesTheDataFolder)
{
    const ArgsCase& c = GetParam();
    const StartUpArgs got = parseStartUpArgs(c.args, c.env);
    const std::string args = ::testing::PrintToString(c);
    // The parser's own error is added so that an unexpected UsageError shows its reason.
    EXPECT_EQ(got.action, c.action) << args << " " << got.error;
    if (c.action == Action::Run) {
        EXPECT_EQ(got.dataFolder, c.folder) << args;
    }
    // Only the presence of a message is required, so its wording can change without touching the
    // table.
    if (c.action == Action::UsageError) {
        EXPECT_FALSE(got.error.empty()) << args;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, StartUpArgsCases,
    ::testing::Values(
        // Without an argument: the working folder, as when started from a terminal in it.
        ArgsCase{{}, kEnv, Action::Run, "/work/here"},
        ArgsCase{{"Data"}, kEnv, Action::Run, "/work/here/Data"},
        ArgsCase{{"../Data/"}, kEnv, Action::Run, "/work/Data"},
        ArgsCase{{"/srv/ombry"}, kEnv, Action::Run, "/srv/ombry"},
        ArgsCase{{"--", "--user-data"}, kEnv, Action::Run, "/work/here/--user-data"},
        // The launcher's folder is the home folder: --user-data keeps the files out of it.
        ArgsCase{{"--user-data"}, kEnv, Action::Run, "/home/ana/.local/share/ombry"},
        ArgsCase{{"--user-data"}, {"/w", "/xdg/data/", "/home/ana"}, Action::Run, "/xdg/data/ombry"},
        // A relative XDG_DATA_HOME is to be ignored.
        ArgsCase{{"--user-data"}, {"/w", "data", "/home/ana"}, Action::Run, "/home/ana/.local/share/ombry"},
        ArgsCase{{"--user-data"}, {"/w", "", ""}, Action::UsageError, ""},
        ArgsCase{{"--user-data", "Data"}, kEnv, Action::UsageError, ""},
        ArgsCase{{"One", "Two"}, kEnv, Action::UsageError, ""},
        ArgsCase{{"--user-dat"}, kEnv, Action::UsageError, ""}, ArgsCase{{""}, kEnv, Action::UsageError, ""},
        // The version and the usage win over anything, even a wrong argument.
        ArgsCase{{"--bogus", "--version"}, kEnv, Action::PrintVersion, ""},
        ArgsCase{{"Data", "--help"}, kEnv, Action::PrintUsage, ""},
        ArgsCase{{"-h"}, kEnv, Action::PrintUsage, ""}));

TEST(StartUpUsage, NamesEveryArgument)
{
    const std::string usage = startUpUsage();
    // EXPECT_NE does not stop the loop, so one run reports every missing word.
    for (const char* word : {"DATA_FOLDER", "--user-data", "--version", "--help", ".local/share/ombry"})
        EXPECT_NE(usage.find(word), std::string::npos) << word;
}

} // namespace
