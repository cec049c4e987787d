// `ombry-cli plan` and `summary` in process, on a real temporary folder holding the sample schedule.
#include "cli/Cli.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"
#include "platform/Codec.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "support/DocEdits.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder filled with the sample schedule, sends a command through run() and
// compares the exit code and the two captured streams. Where storage matters it also reopens the
// folder or compares the bytes of history.dat before and after. Expected week lines come from
// planned(), and s.week() turns a row of the sample into the week index the commands take. run()
// empties both streams first, so out and err describe the latest command alone.
class DutiesCli : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("duties");
        fs::create_directories(dir);
        // This document is local to SetUp and gone when it returns, so each run() opens the folder
        // for itself and works on what was stored.
        FolderDoc folder(dir);
        s = buildSampleSchedule(folder.doc); // its options are written with the local congregation
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        const std::vector<std::string> common{"--data",  dir.string(), "--ini", (dir / "ombry.INI").string(),
                                              "--today", "250106"};
        // The shared options go after the command and its own arguments, so the command name stays
        // first. The fixed --today keeps results independent of the day the tests run.
        args.insert(args.end(), common.begin(), common.end());
        return runCli(args, out, err);
    }
    std::string history()
    {
        std::ifstream in(dir / "history.dat", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::string planned(int row, const std::string& name)
    {
        Calendar calendar;
        calendar.settings.currentYY = 25;
        // FormatWeek takes the week index plus one. Its text is Windows-1252 while the command
        // prints UTF-8, hence the conversion. planned(5, "X") gives the date of row 5, a tab, X
        // and a newline.
        return cp1252ToUtf8(calendar.FormatWeek(s.week(row) + 1, kShortMonth | kWithYear, 0)) + "\t" + name +
               "\n";
    }
    static int lines(const std::string& text)
    {
        // Counts newlines, so a message without its final newline gives 0 and fails the one-line
        // checks.
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    fs::path dir;
    SampleSchedule s;
    std::ostringstream out, err;
};

TEST_F(DutiesCli, PlanFillsTheOpenWeeksInRotationAndWritesTheHistory)
{
    const std::string before = history();
    // Eight weeks from row 2 cover rows 2 to 9. Three names take turns, so after Pierre, Louis and
    // Joseph the fourth filled week comes back to Pierre.
    const std::string first = std::to_string(s.week(2));
    // Row 2 is an assembly, row 3 and 4 have their chairman; the last turns were Louis, then Joseph.
    const std::string expected = planned(5, "Jean-Baptiste Pierre") + planned(7, "Frantz Louis") +
                                 planned(8, "Wilner Joseph") + planned(9, "Jean-Baptiste Pierre");
    ASSERT_EQ(run({"plan", "chairman", "--first-week", first, "--weeks", "8", "--dry-run"}), 0) << err.str();
    EXPECT_EQ(out.str(), expected);
    // The dry run has to print the same plan as the real run below, yet leave the history byte for
    // byte as it was.
    EXPECT_EQ(history(), before);

    ASSERT_EQ(run({"plan", "chairman", "--first-week", first, "--weeks", "8"}), 0) << err.str();
    EXPECT_EQ(out.str(), expected);
    EXPECT_EQ(err.str(), "");
    // Read back through a newly opened document, since the printed lines alone would not show that
    // the choices reached the disk.
    FolderDoc reloaded(dir);
    EXPECT_EQ(reloaded.doc.WeekRecord(s.week(7)).chairman, s.louis);
    EXPECT_EQ(reloaded.doc.WeekRecord(s.week(10)).chairman, 0); // outside the run
    EXPECT_EQ(reloaded.doc.WeekRecord(s.week(2)).chairman, 0);  // the assembly

    // Nothing left to fill: it says so, the file as it was.
    const std::string after = history();
    // The run before filled what could be filled, so this one still exits with 0 and names the
    // range inclusively, from row 2 to row 9.
    ASSERT_EQ(run({"plan", "chairman", "--first-week", first, "--weeks", "8"}), 0);
    EXPECT_EQ(out.str(), "nothing to fill in weeks " + first + ".." + std::to_string(s.week(9)) +
                             ": no open week that a chairman can be chosen for\n");
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(history(), after);
}

TEST_F(DutiesCli, PlanHostsAndReaders)
{
    // Two hosts share rows 5 to 7. The one whose last turn is older goes first, and a turn just
    // planned counts for the next week, so row 7 returns to Anne Rose.
    ASSERT_EQ(run({"plan", "host", "--first-week", std::to_string(s.week(5)), "--weeks", "3"}), 0)
        << err.str();
    // Anne Rose hosted last in row 1, Marie Angèle in row 4.
    EXPECT_EQ(out.str(), planned(5, "Anne Rose Dorval") + planned(6, "Marie Ang\xC3\xA8le Bastien") +
                             planned(7, "Anne Rose Dorval"));
    // Two weeks are asked for and one line comes back. Joseph's last reading, in row 1, is older
    // than Louis's in row 3, so row 5 is his.
    ASSERT_EQ(run({"plan", "reader", "--first-week", std::to_string(s.week(4)), "--weeks", "2"}), 0);
    // Row 4 is an overseer visit: never a reader. Louis and Joseph read in rows 0 and 1 (Louis in 3).
    EXPECT_EQ(out.str(), planned(5, "Wilner Joseph"));
}

TEST_F(DutiesCli, FailuresAndUsageErrors)
{
    // Code 2 stands for arguments that are rejected, 1 for a well-formed request that cannot be
    // carried out. The text in says must occur in the single line on stderr.
    struct Case
    {
        std::vector<std::string> args;
        int code;
        const char* says;
    };
    // A week the history holds, so the cases that use it fail for another reason than the week.
    const std::string inside = std::to_string(s.week(0));
    const Case cases[] = {
        {{"plan", "--first-week", inside, "--weeks", "2"}, 2, "duty"},
        {{"plan", "deacon", "--first-week", inside, "--weeks", "2"}, 2, "deacon"},
        {{"plan", "chairman", "--weeks", "2"}, 2, "--first-week"},
        {{"plan", "chairman", "--first-week", inside, "--weeks", "0"}, 2, "--weeks"},
        {{"plan", "chairman", "--first-week", "-3", "--weeks", "2"}, 2, "--first-week"},
        {{"summary", "--first-week", "x"}, 2, "--first-week"},
        {{"plan", "chairman", "--first-week", "10", "--weeks", "2"}, 1, "outside the history"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        EXPECT_EQ(run(c.args), c.code);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(lines(err.str()), 1) << err.str();
        EXPECT_NE(err.str().find(c.says), std::string::npos) << err.str();
    }
    // Reader scheduling switched off: the reader has no page to plan.
    {
        // The inner block destroys this document before the next run opens the folder.
        FolderDoc folder(dir);
        editOptions(folder.doc, [](GeneralSettings& o) { o.readers = 0; });
    }
    // The week and the count are valid, so the result is 1 and not 2: the setting stands in the
    // way, not the command line.
    EXPECT_EQ(run({"plan", "reader", "--first-week", inside, "--weeks", "2"}), 1);
    EXPECT_EQ(err.str(), "ombry-cli: reader scheduling is off in the settings\n");
}

TEST_F(DutiesCli, SummaryPrintsTwentyWeeksWithTheirStates)
{
    // Without --first-week the table starts, for this --today, at row 0 of the sample.
    ASSERT_EQ(run({"summary"}), 0) << err.str();
    std::istringstream text(out.str());
    std::vector<std::string> rows;
    for (std::string line; std::getline(text, line);)
        rows.push_back(line);
    ASSERT_EQ(rows.size(), 20u);
    // Each line begins with the week's index and its date with the year.
    Calendar calendar;
    calendar.settings.currentYY = 25;
    for (int row = 0; row < 20; ++row) {
        const std::string begins =
            std::to_string(s.week(0) + row) + "\t" +
            cp1252ToUtf8(calendar.FormatWeek(s.week(0) + row + 1, kShortMonth | kWithYear, 0));
        // The extra character takes in the tab after the date, so a longer date text does not pass
        // as a match.
        EXPECT_EQ(rows[row].substr(0, begins.size() + 1), begins + "\t");
    }
    // A literal date, because the loop above takes its expectation from FormatWeek and a mistake
    // in there could show on both sides.
    const std::string row0 = std::to_string(s.week(0)) + "\tJan 12, 2025\t1\t";
    EXPECT_EQ(rows[0].substr(0, row0.size()), row0);
    // Drops the index and the date but keeps the tab before the third column: "7\tJan 12,
    // 2025\t1\tX" becomes "\t1\tX".
    const auto tail = [](const std::string& r) { return r.substr(r.find('\t', r.find('\t') + 1)); };
    // Row 0: complete and confirmed; row 1: Joseph sent out and reader; row 2: the assembly;
    // row 3: Emmanuel is away; row 5: empty.
    EXPECT_EQ(tail(rows[0]), "\t1\tDieunel Charles\t12\tX\tX\tX\tJean-Baptiste Pierre ( 35 ) ");
    EXPECT_EQ(tail(rows[1]).substr(0, 3), "\t5\t");
    EXPECT_NE(rows[1].find("Wilner Joseph ( 8 )   + ... [purple]"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find("Ricardo Etienne [blue]"), std::string::npos) << rows[1];
    EXPECT_NE(rows[1].find("  + ..."), std::string::npos) << rows[1];
    EXPECT_EQ(tail(rows[2]), "\t1\tAsanble\t\t\t\t\t");
    EXPECT_NE(rows[3].find("\t3\tEmmanuel No\xC3\xABl [red]"), std::string::npos) << rows[3];
    EXPECT_NE(rows[3].find("X [purple]\t\tX [purple]"), std::string::npos) << rows[3];
    EXPECT_EQ(tail(rows[5]), "\t0\t\t\t\t\t\t");

    // --duties prints names where the plain table has X: row 3's two purple X cells become Frantz
    // Louis twice, and Emmanuel's cell is gone.
    ASSERT_EQ(run({"summary", "--first-week", std::to_string(s.week(3)), "--duties"}), 0);
    const std::string first = out.str().substr(0, out.str().find('\n'));
    EXPECT_EQ(first.substr(0, first.find('\t')), std::to_string(s.week(3)));
    EXPECT_EQ(tail(first), "\t3\tFrantz Louis [purple]\t\tFrantz Louis [purple]");
}

} // namespace
