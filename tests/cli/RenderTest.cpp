// `ombry-cli render REPORT` in process: the PDF has one 8.5 x 11 inch page per page band.
#include "cli/Cli.h"
#include "cli/RenderSupport.h"
#include "cli/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Renders reports to a real PDF in a temporary folder and reads it back with poppler's
// command-line tools, so page count, paper size and text are judged from outside the renderer.
// SetUp prepares the data folder and settings, render() runs the program report with a fixed date
// and first week, and info() questions the p.pdf it wrote. Exit codes tell the outcomes apart: 0
// for a written PDF, 2 for a wrong command line, 1 for a path that cannot be written.
class RenderTest : public ::testing::Test
{
  protected:
    fs::path dir;
    std::ostringstream out, err;

    void SetUp() override
    {
        dir = freshTempPath("render");
        // freshTempPath only makes up a name, and an ofstream does not create missing folders, so
        // this has to come before the writes below.
        fs::create_directories(dir);
        writeOpenedFolder(dir);
        // Tiny Speaker and Text fonts: the rows are a sixth of an inch whatever the fonts measure.
        std::ofstream(dir / "ombry.INI", std::ios::binary)
            << "[Polis Orat\xE8]\r\nWot\xE8=-1\r\n[Polis]\r\nWot\xE8=-1\r\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    int render(const std::string& weeks, const std::string& dpi = "300")
    {
        // The command appends to these streams; without the reset, a second render in a loop would
        // fail the exact comparison of its output.
        out.str({});
        err.str({});
        return runCli({"render", "program", "--data", dir.string(), "--ini", (dir / "ombry.INI").string(),
                       "--today", "250106", "--first-week", "1305", "--weeks", weeks, "--pdf",
                       (dir / "p.pdf").string(), "--dpi", dpi},
                      out, err);
    }
    std::string info() { return commandOutput("pdfinfo '" + (dir / "p.pdf").string() + "' 2>&1"); }
};

TEST_F(RenderTest, OnePdfPagePerPageBand)
{
    // `command -v` prints nothing for a tool it cannot find; stopping here keeps that from looking
    // like a wrong page count.
    ASSERT_NE(commandOutput("command -v pdfinfo"), "") << "pdfinfo (poppler-utils) is needed";
    // Empty weeks take 4 rows of 50 pixels at 300 dpi: 13 fit above the 2850 pixels of a printed page.
    const std::pair<const char*, const char*> cases[] = {
        {"3", "1"}, {"13", "1"}, {"14", "2"}, {"52", "4"}, {"53", "5"}};
    for (const auto& [weeks, pages] : cases) {
        SCOPED_TRACE(weeks);
        ASSERT_EQ(render(weeks), 0) << err.str();
        EXPECT_EQ(out.str(), (dir / "p.pdf").string() + "\n");
        const std::string text = info();
        // The closing newline keeps a count of 1 from matching 10 or more.
        EXPECT_NE(text.find("Pages:           " + std::string(pages) + "\n"), std::string::npos) << text;
        EXPECT_NE(text.find("612 x 792 pts (letter)"), std::string::npos) << text;
    }
    // Every pass wrote the same p.pdf, so this is page one of the last case, the 53 weeks.
    const std::string page =
        commandOutput("pdftotext -f 1 -l 1 '" + (dir / "p.pdf").string() + "' - 2>/dev/null");
    EXPECT_NE(page.find("Pwogram Diskou Piblik"), std::string::npos) << page;
}

TEST_F(RenderTest, TheResolutionScalesTheRows)
{
    // At 600 dpi the rows are 100 pixels and the page 5700: still 13 weeks a page.
    ASSERT_EQ(render("27", "600"), 0) << err.str();
    // 27 weeks are 13 + 13 + 1, hence three pages. Rows left at 50 pixels would need only 27 x 4 x
    // 50 = 5400 of the 5700 and give fewer.
    EXPECT_NE(info().find("Pages:           3\n"), std::string::npos) << info();
}

TEST_F(RenderTest, TheWishListTakesFortyTalksAPage)
{
    // Talks 1..47 or so wanted: two pages, each with the caption and the heads.
    std::string wishes(96, '\0');
    // Six bytes of ones are 48 bits: more than one page of forty talks, fewer than two.
    std::fill_n(wishes.begin(), 6, '\xFF');
    std::ofstream(dir / "wishlist.dat", std::ios::binary) << wishes;
    ASSERT_EQ(runCli({"render", "wish-list", "--data", dir.string(), "--ini", (dir / "ombry.INI").string(),
                      "--pdf", (dir / "p.pdf").string()},
                     out, err),
              0)
        << err.str();
    EXPECT_NE(info().find("Pages:           2\n"), std::string::npos) << info();
    const std::string page =
        commandOutput("pdftotext -f 2 -l 2 '" + (dir / "p.pdf").string() + "' - 2>/dev/null");
    EXPECT_NE(page.find("Diskou nou Bezwen"), std::string::npos) << page;
    EXPECT_NE(page.find("Priyorite"), std::string::npos) << page;
}

TEST_F(RenderTest, TheRunOfWeeksIsTheProgramsOnly)
{
    const std::string ini = (dir / "ombry.INI").string(), pdf = (dir / "p.pdf").string();
    // The first two give half of the run without the other half; the third gives weeks to a report
    // that takes none.
    const std::vector<std::vector<std::string>> usageErrors = {
        {"render", "program", "--data", dir.string(), "--ini", ini, "--weeks", "1", "--pdf", pdf},
        {"render", "program", "--data", dir.string(), "--ini", ini, "--first-week", "1305", "--pdf", pdf},
        {"render", "wish-list", "--data", dir.string(), "--ini", ini, "--weeks", "1", "--pdf", pdf},
    };
    for (const auto& args : usageErrors) {
        err.str({});
        EXPECT_EQ(runCli(args, out, err), 2) << args[1] << " " << args[6];
        EXPECT_NE(err.str().find("(see ombry-cli render " + args[1] + " --help)"), std::string::npos)
            << err.str();
    }
    EXPECT_FALSE(fs::exists(pdf));
}

TEST_F(RenderTest, AnUnknownReportAndAnUnwritablePdfFail)
{
    out.str({});
    err.str({});
    EXPECT_EQ(runCli({"render", "letters", "--data", dir.string(), "--first-week", "1", "--weeks", "1",
                      "--pdf", "x.pdf"},
                     out, err),
              2);
    // These arguments are valid and only the parent folders are missing, so the failure comes from
    // the writing: 1, not 2.
    EXPECT_EQ(
        runCli({"render", "program", "--data", dir.string(), "--ini", (dir / "ombry.INI").string(),
                "--first-week", "1305", "--weeks", "1", "--pdf", (dir / "no" / "such" / "p.pdf").string()},
               out, err),
        1);
    // The message of every file that cannot be written, naming the file.
    EXPECT_NE(err.str().find("Pa kapab mete ajou dosye: " + (dir / "no" / "such" / "p.pdf").string()),
              std::string::npos)
        << err.str();
}

} // namespace
