// `ombry-cli export-schedule` in process, on a real temporary folder.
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

// The tests run the schedule export on a newly opened folder and compare the exit code, the
// printed path and the line ends and tabs of ptsched.txt. exportWeeks() clears the streams and
// passes both week options, so the test for a missing option calls runCli itself.
class ExportScheduleTest : public ::testing::Test
{
  protected:
    fs::path dir;
    std::ostringstream out, err;

    void SetUp() override
    {
        dir = freshTempPath("export");
        fs::create_directories(dir);
        writeOpenedFolder(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int exportWeeks(const std::string& first, const std::string& weeks)
    {
        out.str({});
        err.str({});
        return runCli({"export-schedule", "--data", dir.string(), "--ini", (dir / "ombry.INI").string(),
                       "--today", "250106", "--first-week", first, "--weeks", weeks},
                      out, err);
    }
    // A file that is not there reads as an empty string, so a test that expects no file has to ask
    // fs::exists instead.
    std::string file()
    {
        std::ifstream in(dir / "ptsched.txt", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
};

TEST_F(ExportScheduleTest, WritesTheFileAndPrintsItsPath)
{
    ASSERT_EQ(exportWeeks("1305", "3"), 0) << err.str();
    EXPECT_EQ(out.str(), (dir / "ptsched.txt").string() + "\n");
    const std::string text = file();
    // Three weeks give five line ends, with as many carriage returns as newlines, and 4 * 32 = 128
    // tabs. Binary reading keeps the two characters apart.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 5);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\t'), 4 * 32);
}

TEST_F(ExportScheduleTest, NoWeeksWriteNothing)
{
    // Zero weeks is a valid request here and exits with 0, while `plan` refuses it as a usage
    // error.
    EXPECT_EQ(exportWeeks("1305", "0"), 0) << err.str();
    EXPECT_EQ(out.str(), "");
    EXPECT_FALSE(fs::exists(dir / "ptsched.txt"));
}

TEST_F(ExportScheduleTest, AFileThatCannotBeWrittenIsNamedOnStderr)
{
    // A folder cannot be opened as a file for writing, so the failure does not depend on the
    // permissions of the user running the tests.
    fs::create_directories(dir / "ptsched.txt"); // a folder where the file should go
    EXPECT_EQ(exportWeeks("1305", "3"), 1);
    EXPECT_EQ(out.str(), "");
    const std::string message = err.str();
    EXPECT_NE(message.find("Pa kapab mete ajou dosye: " + (dir / "ptsched.txt").string()), std::string::npos)
        << message;
    EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << message;
}

TEST_F(ExportScheduleTest, WeeksAreRequired)
{
    out.str({});
    err.str({});
    // The first week is well formed, so the missing --weeks is what the message has to name.
    EXPECT_EQ(runCli({"export-schedule", "--data", dir.string(), "--first-week", "3"}, out, err), 2);
    EXPECT_NE(err.str().find("--weeks"), std::string::npos) << err.str();
}

} // namespace
