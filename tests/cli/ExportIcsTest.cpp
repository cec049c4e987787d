// `ombry-cli export-ics` in process, on a real temporary folder: the default file, a file that
// cannot be written, a brother who is not there and usage errors.
#include "cli/Cli.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The tests export calendar files from a folder without any schedule or from a nested sample
// folder, then check the exit code, the printed path and the calendar text. The fixture's run()
// adds a test's options to the shared ones and does not clear the streams. A test that runs more
// than one command therefore clears what it compares, as exportFor() and the usage loop do.
class ExportIcsTest : public ::testing::Test
{
  protected:
    fs::path dir;
    std::ostringstream out, err;

    void SetUp() override
    {
        dir = freshTempPath("ics");
        fs::create_directories(dir);
        writeOpenedFolder(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int run(std::vector<std::string> extra)
    {
        std::vector<std::string> args{
            "export-ics", "--data", dir.string(), "--ini", (dir / "ombry.INI").string(), "--today", "250106"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runCli(args, out, err);
    }
};

TEST_F(ExportIcsTest, WritesTheDefaultFileAndPrintsItsPath)
{
    ASSERT_EQ(run({"--first-week", "1305", "--weeks", "4"}), 0) << err.str();
    EXPECT_EQ(out.str(), (dir / "ombry.ics").string() + "\n");
    std::ifstream in(dir / "ombry.ics", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    // A search backwards from position 0 can match at the start alone, so this is a prefix test.
    // The file is read in binary mode to keep the carriage return in view.
    EXPECT_EQ(text.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
    EXPECT_EQ(text.find("BEGIN:VEVENT"), std::string::npos); // an empty folder plans nothing
}

TEST_F(ExportIcsTest, AFileThatCannotBeWrittenIsOneErrorLine)
{
    // The missing parent folder makes the write fail; nothing may go to stdout, where a path would
    // mean success.
    const std::string target = (dir / "no-such-folder" / "x.ics").string();
    EXPECT_EQ(run({"--first-week", "1305", "--weeks", "4", "--out", target}), 1);
    EXPECT_EQ(out.str(), "");
    const std::string e = err.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1);
    EXPECT_NE(e.find(target), std::string::npos) << e;
}

TEST_F(ExportIcsTest, ABrotherWhoIsNotThereIsOneErrorLine)
{
    // The sample folder lies inside dir, so TearDown removes it too.
    const fs::path sample = dir / "sample";
    const ProgramSample s = writeSampleFolder(sample);
    const fs::path ics = dir / "mine.ics";
    // Separate from run() because it works on the sample folder. It clears both streams and asks
    // for the 12 weeks from the sample's first, in which the people looked up below have events.
    auto exportFor = [&](int brother) {
        out.str({});
        err.str({});
        return runCli({"export-ics", "--data", sample.string(), "--ini", (sample / "ombry.INI").string(),
                       "--today", "250106", "--first-week", std::to_string(s.first), "--weeks", "12", "--out",
                       ics.string(), "--brother", std::to_string(brother)},
                      out, err);
    };
    EXPECT_EQ(exportFor(99), 1);
    EXPECT_EQ(out.str(), "");
    const std::string e = err.str();
    EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1);
    EXPECT_NE(e.find("99"), std::string::npos) << e;
    // The unknown id is reported without creating the calendar file. This has to be checked before
    // the successful exports below, which write to the same path.
    EXPECT_FALSE(fs::exists(ics));
    // A brother and a hospitality volunteer are both there.
    for (const int id : {s.pierre, s.hostMarie}) {
        EXPECT_EQ(exportFor(id), 0) << err.str();
        std::ifstream in(ics, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), {}};
        EXPECT_NE(text.find("BEGIN:VEVENT"), std::string::npos) << id;
    }
}

TEST_F(ExportIcsTest, UsageErrorsExitWithTwo)
{
    // One required option missing, a week that is no number, and a brother id of 0. The last case
    // also gives --weeks before --first-week, so the order of the options is not what fails.
    for (const auto& extra :
         std::vector<std::vector<std::string>>{{"--first-week", "1305"},
                                               {"--first-week", "x", "--weeks", "2"},
                                               {"--weeks", "2", "--first-week", "1", "--brother", "0"}}) {
        // Without this the messages of earlier rounds would add up and the count of one line would
        // fail from the second round on.
        err.str({});
        EXPECT_EQ(run(extra), 2) << extra.size();
        const std::string e = err.str();
        EXPECT_EQ(std::count(e.begin(), e.end(), '\n'), 1) << e;
    }
}

} // namespace
