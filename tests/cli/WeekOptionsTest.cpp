// The week options of every command in process, on a folder the program has opened once in
// January 2025: its history's window holds week indexes 832..1831, the current week is 1306.
// A week is an index or a date; a run outside the window (or a summary the page cannot show) is
// refused with one line and writes nothing.
#include "cli/Cli.h"
#include "cli/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Checks how the commands read a first week and where they draw the line. A well-formed week out
// of range ends with exit code 1, a malformed one with 2. run() adds the folder, settings and date
// options and keeps the output in out and err until the next run, while contents() reads back
// files from the folder, to compare what was written or to show that a refusal left them alone.
class WeekOptions : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("weeks");
        fs::create_directories(dir);
        writeOpenedFolder(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        const std::vector<std::string> common{"--data",  dir.string(), "--ini", (dir / "ombry.INI").string(),
                                              "--today", "250106"};
        // Added at the end so that the command's name stays first. args is a copy, so the tables
        // of cases are not changed.
        args.insert(args.end(), common.begin(), common.end());
        return runCli(args, out, err);
    }
    std::string contents(const std::string& name) const
    {
        // A file that cannot be opened reads as an empty string, so a comparison with known text
        // also fails when the file is gone.
        std::ifstream in(dir / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    int errLines() const
    {
        const std::string e = err.str();
        return static_cast<int>(std::count(e.begin(), e.end(), '\n'));
    }

    fs::path dir;
    std::ostringstream out, err;
};

// Both ends belong to the window, 1831 - 832 + 1 = 1000 weeks, and each date is the Monday its
// week starts on.
constexpr const char* kWindow = "the history's window holds weeks 832 (2015-12-14) to 1831 (2035-02-05)";

TEST_F(WeekOptions, RunsOutsideTheHistoryAreRefusedWithOneLineAndWriteNothing)
{
    // Known text under the names the exports write, so that an overwrite would show.
    std::ofstream(dir / "ptsched.txt") << "the schedule sent last week\n";
    std::ofstream(dir / "ombry.ics") << "the calendar sent last week\n";
    struct Case
    {
        std::vector<std::string> args;
        std::string says;
    };
    const std::string pdf = (dir / "p.pdf").string();
    // The last week is first + weeks - 1: 1831 with 2 weeks ends at 1832, outside although the
    // start is inside. 65535 + 65535 - 1 = 131069 does not fit 16 bits, nor 2147483647 + 5 - 1 a
    // signed 32-bit int; a sum that wrapped could land on a valid week. A run of 0 weeks still has
    // its start checked. Week 0 starts on 2000-01-03, which puts 1999-12-30 in week -1.
    const Case cases[] = {
        {{"export-schedule", "--first-week", "6000", "--weeks", "3"}, "weeks 6000..6002 lie outside"},
        {{"export-schedule", "--first-week", "65535", "--weeks", "65535"}, "weeks 65535..131069 lie outside"},
        {{"export-schedule", "--first-week", "1831", "--weeks", "2"}, "weeks 1831..1832 lie outside"},
        {{"export-schedule", "--first-week", "831", "--weeks", "0"}, "week 831 lies outside"},
        {{"export-schedule", "--first-week", "1999-12-30", "--weeks", "1"}, "week -1 lies outside"},
        {{"export-ics", "--first-week", "1800", "--weeks", "40"}, "weeks 1800..1839 lie outside"},
        {{"render", "program", "--first-week", "2035-02-12", "--weeks", "1", "--pdf", pdf},
         "week 1832 lies outside"},
        {{"plan", "chairman", "--first-week", "2147483647", "--weeks", "5"},
         "weeks 2147483647..2147483651 lie outside"},
        {{"plan", "chairman", "--first-week", "100", "--weeks", "5", "--dry-run"},
         "weeks 100..104 lie outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EQ(run(c.args), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(errLines(), 1) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(kWindow), std::string::npos) << err.str();
    }
    EXPECT_EQ(contents("ptsched.txt"), "the schedule sent last week\n");
    EXPECT_EQ(contents("ombry.ics"), "the calendar sent last week\n");
    EXPECT_FALSE(fs::exists(pdf));
    // writeOpenedFolder makes no history.dat, so its absence shows that the refused plans stored
    // nothing.
    EXPECT_FALSE(fs::exists(dir / "history.dat"));
}

TEST_F(WeekOptions, ADateStandsForTheMondayToSundayWeekThatHoldsIt)
{
    ASSERT_EQ(run({"export-schedule", "--first-week", "1305", "--weeks", "2"}), 0) << err.str();
    const std::string byIndex = contents("ptsched.txt");
    // Monday 6 January 2025, a Wednesday and the Sunday of the same week.
    for (const char* date : {"2025-01-06", "2025-01-08", "2025-01-12"}) {
        // Otherwise the file of the pass before could pass for this one's.
        fs::remove(dir / "ptsched.txt");
        ASSERT_EQ(run({"export-schedule", "--first-week", date, "--weeks", "2"}), 0) << date << err.str();
        EXPECT_EQ(contents("ptsched.txt"), byIndex) << date;
    }
    ASSERT_EQ(run({"summary", "--first-week", "2025-01-13"}), 0) << err.str();
    // The row is dated by its Sunday: the week of Monday 13 January, one after 1305, ends on the
    // 19th.
    EXPECT_EQ(out.str().substr(0, out.str().find('\n')), "1306\tJan 19, 2025\t0\t\t\t\t\t\t");
}

TEST_F(WeekOptions, TheSummaryStartsOnAWeekThePageCanShow)
{
    const std::string bounds = "the summary starts on a week from 832 (2015-12-14) to 1455 (2027-11-22)";
    // 831 and 1456 lie one step beyond the two ends, and 2000-01-03 is week 0 as a date. 1456 is
    // still inside the history's window, so the upper limit is the summary's own.
    for (const char* first : {"0", "831", "1456", "99999", "2147483647", "2000-01-03"}) {
        SCOPED_TRACE(first);
        EXPECT_EQ(run({"summary", "--first-week", first}), 1);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(errLines(), 1) << err.str();
        EXPECT_NE(err.str().find(bounds), std::string::npos) << err.str();
    }
    for (const char* first : {"832", "1455"}) {
        SCOPED_TRACE(first);
        ASSERT_EQ(run({"summary", "--first-week", first}), 0) << err.str();
        const std::string text = out.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 20);
        EXPECT_EQ(text.substr(0, text.find('\t')), first);
    }
    // The last row of the furthest page, with its year.
    EXPECT_NE(out.str().find("\n1474\tAvr 09, 2028\t0"), std::string::npos) << out.str();
}

TEST_F(WeekOptions, MalformedWeeksAreUsageErrorsThatPointAtTheCommandsHelp)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* command;
    };
    // These fail before any range check: 99999999999 is beyond 32 bits, 2025 has no 29 February
    // and 2025-1-6 lacks its zeros. A typed -3 is malformed, unlike the early date above that came
    // to week -1 and exit code 1.
    const Case cases[] = {
        {{"plan", "chairman", "--first-week", "-3", "--weeks", "2"}, "plan"},
        {{"summary", "--first-week", "99999999999"}, "summary"},
        {{"summary", "--first-week", "x"}, "summary"},
        {{"export-ics", "--first-week", "2025-02-29", "--weeks", "2"}, "export-ics"},
        {{"export-schedule", "--first-week", "2025-1-6", "--weeks", "2"}, "export-schedule"},
        {{"render", "program", "--first-week", "1305.5", "--weeks", "1", "--pdf", "p.pdf"}, "render program"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(run(c.args), 2);
        EXPECT_EQ(errLines(), 1) << err.str();
        EXPECT_NE(err.str().find("--first-week"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find("a week index or a date YYYY-MM-DD"), std::string::npos) << err.str();
        EXPECT_EQ(err.str().find("0.000000"), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(std::string("(see ombry-cli ") + c.command + " --help)"), std::string::npos)
            << err.str();
    }
}

} // namespace
