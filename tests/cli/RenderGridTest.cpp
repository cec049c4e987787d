// `ombry-cli render talk-dates`, `local-talk-chart` and `reader-schedule` over the hand-made folder:
// the PDF's pages and its key texts, and the parameters that name nothing.
#include "cli/Cli.h"
#include "cli/RenderSupport.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Runs the grid reports over a sample folder and reads back the PDF. render(), pdf(), pages() and
// text() all go through dir, so a test can switch to another folder by assigning dir. TearDown
// removes both the current folder and the first one.
class RenderGridTest : public ::testing::Test
{
  protected:
    fs::path dir;
    ProgramSample sample;
    std::ostringstream out, err;

    void SetUp() override
    {
        dir = freshTempPath("render-grid");
        sample = writeSampleFolder(dir);
        // Remembers the folder made here, because a test may point dir elsewhere. When dir has not
        // moved, the second remove_all finds nothing and does no harm.
        sampleDir = dir;
    }
    fs::path sampleDir;
    void TearDown() override
    {
        fs::remove_all(dir);
        fs::remove_all(sampleDir);
    }
    fs::path pdf() const { return dir / "r.pdf"; }
    int render(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return runCli(renderArguments(args, dir, pdf().string()), out, err);
    }
    int pages() const { return pdfPageCount(pdf().string()); }
    // Reads a single page, so a text found on an earlier page does not satisfy a check on the last
    // one.
    std::string text(int page) const { return pdfText(pdf().string(), page); }
};

TEST_F(RenderGridTest, EachReportHasItsPagesAndItsTexts)
{
    ASSERT_NE(commandOutput("command -v pdfinfo"), "") << "pdfinfo (poppler-utils) is needed";
    const std::string first = std::to_string(sample.first);
    struct Case
    {
        std::vector<std::string> args;
        int pages;
        std::vector<std::string> texts; // on the last page
    };
    // The same chart appears twice to cover both ends: 12 weeks fit on one page, while 144, the
    // most it accepts, take 4.
    const Case cases[] = {
        {{"talk-dates"}, 6, {"Tit Diskou Piblik Pou Reyinyon Yo", "2020", "2025", "199"}},
        {{"local-talk-chart", "--first-week", first, "--weeks", "12"}, 1, {"Diskou Lokal", "Semèn", "Nòt"}},
        {{"local-talk-chart", "--first-week", first, "--weeks", "144"}, 4, {"Diskou Lokal", "Telefòn"}},
        {{"reader-schedule"}, 1, {"Lektè Toudegad"}},
    };
    for (const Case& c : cases) {
        // The page count is in the trace because two cases share a report name.
        SCOPED_TRACE(c.args.front() + " " + std::to_string(c.pages));
        ASSERT_EQ(render(c.args), 0) << err.str();
        EXPECT_EQ(pages(), c.pages);
        // The expected page count doubles as the number of the last page, so its texts show that
        // the report was drawn to the end.
        const std::string page = text(c.pages);
        for (const std::string& t : c.texts)
            EXPECT_NE(page.find(t), std::string::npos) << t << " in\n" << page;
    }
}

TEST_F(RenderGridTest, ParametersThatNameNothingFailWithOneLine)
{
    const std::string first = std::to_string(sample.first);
    // One week past the limit of 144. A value out of range gives exit code 1 and a message; a
    // missing or unwanted option, as in the checks below, gives 2.
    EXPECT_EQ(render({"local-talk-chart", "--first-week", first, "--weeks", "145"}), 1);
    EXPECT_EQ(err.str(), "ombry-cli: the local talk chart takes at most 144 weeks\n");
    EXPECT_FALSE(fs::exists(pdf()));
    EXPECT_EQ(render({"local-talk-chart", "--first-week", first}), 2) << "--weeks is needed";
    EXPECT_EQ(render({"talk-dates", "--weeks", "3"}), 2) << "talk-dates takes no run of weeks";
    // A folder that schedules no readers has no reader schedule.
    dir = freshTempPath("render-grid-bare");
    // From here render() and pdf() work in the new folder. The PDF check at the end therefore
    // looks in a folder where nothing was rendered before.
    fs::create_directories(dir);
    writeOpenedFolder(dir);
    std::ofstream(dir / "ombry.INI", std::ios::binary) << "";
    EXPECT_EQ(render({"reader-schedule"}), 1);
    EXPECT_EQ(err.str(), "ombry-cli: readers are not scheduled in this folder\n");
    EXPECT_FALSE(fs::exists(pdf()));
}

} // namespace
