// `ombry-cli render outgoing-notice` and `incoming-letter` in process, on a real folder holding the
// report sample: one page with the letter's key texts, a map file that is no JPEG left out, and one
// line naming what a week lacks. (The pictures themselves: tests/reports/qt.)
#include "cli/Cli.h"
#include "cli/RenderSupport.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "support/ReportSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class RenderLetters : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        dir = freshTempPath("letters");
        fs::create_directories(dir);
        FolderDoc folder(dir);
        s = buildReportSample(folder.doc);
        // Okap's hall has a map: a photo far larger than the 7 x 5 inches it is printed in.
        CongRecord okap;
        folder.doc.ReadCong(*folder.doc.FindCong(s.okap), okap);
        setText(okap.map, "okap.jpg");
        folder.doc.UpdateCong(s.okap, okap);
        folder.doc.WriteLocalCongregation(s.local);
    }
    void TearDown() override { fs::remove_all(dir); }

    int render(const std::string& report, std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        fs::remove(pdf());
        std::vector<std::string> all{
            "render",  report,   "--data", dir.string(),  "--ini", (dir / "ombry.INI").string(),
            "--today", "250106", "--pdf",  pdf().string()};
        all.insert(all.end(), args.begin(), args.end());
        return runCli(all, out, err);
    }
    fs::path pdf() const { return dir / "letter.pdf"; }
    std::string layoutText() { return pdfText(pdf().string(), 0, "-layout"); }
    std::string pages() { return pdfPagesLine(pdf().string()); }
    // The lines of `pdfimages -list` after its two heading lines.
    std::vector<std::string> images()
    {
        std::istringstream list(commandOutput("pdfimages -list '" + pdf().string() + "' 2>/dev/null"));
        std::vector<std::string> lines;
        for (std::string line; std::getline(list, line);)
            lines.push_back(line);
        return lines.size() > 2 ? std::vector<std::string>(lines.begin() + 2, lines.end())
                                : std::vector<std::string>{};
    }
    fs::path dir;
    SampleSchedule s;
    std::ostringstream out, err;
};

TEST_F(RenderLetters, NoticeIsOnePageWithItsKeyTexts)
{
    ASSERT_NE(commandOutput("command -v pdfimages"), "") << "pdfimages (poppler-utils) is needed";
    // Okap's map file is there but is no JPEG: the notice is drawn without it.
    std::ofstream(dir / "okap.jpg", std::ios::binary) << "\x89PNG\r\n\x1a\n not a photo";
    ASSERT_EQ(render("outgoing-notice", {"--week", std::to_string(s.week(0)), "--slot", "0"}), 0)
        << err.str();
    EXPECT_EQ(pages(), "Pages:           1\n");
    const std::string text = layoutText();
    for (const char* key : {"Asiyasyon Diskou Piblik", "Jean-Baptiste Pierre", "nan Okap N\xC3\xB2",
                            "Sal Way\xC3\xB2m", "Okap Ayisyen", "3712-4455", "Ricardo Etienne"})
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
    EXPECT_TRUE(images().empty());
}

TEST_F(RenderLetters, LetterIsOnePageWithItsKeyTexts)
{
    ASSERT_NE(commandOutput("command -v pdftotext"), "") << "pdftotext (poppler-utils) is needed";
    ASSERT_EQ(render("incoming-letter", {"--week", std::to_string(s.week(0))}), 0) << err.str();
    EXPECT_EQ(pages(), "Pages:           1\n");
    const std::string text = layoutText();
    for (const char* key : {"Ch\xC3\xA8 Fr\xC3\xA8 Charles,", "Dieunel Charles", "Fr\xC3\xA8 w,",
                            "Nou kontan ke ou pral vin vizite", "jb.pierre@example.ht", "Janvye 06, 2025"})
        EXPECT_NE(text.find(key), std::string::npos) << key << "\n" << text;
}

TEST_F(RenderLetters, WeekThatNamesNothingIsOneLineAndNoPdf)
{
    const struct
    {
        const char* report;
        std::vector<std::string> args;
        const char* line;
    } cases[] = {
        {"outgoing-notice",
         {"--week", std::to_string(s.week(0)), "--slot", "3"},
         "ombry-cli: the week has no outgoing speaker in place 3\n"},
        {"incoming-letter",
         {"--week", std::to_string(s.week(4))},
         "ombry-cli: the week has no visiting speaker\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(render(c.report, c.args), 1) << c.report;
        EXPECT_EQ(err.str(), c.line);
        EXPECT_FALSE(fs::exists(pdf())) << c.report;
    }
    // A place outside 0..5 is a usage error.
    EXPECT_EQ(render("outgoing-notice", {"--week", std::to_string(s.week(0)), "--slot", "6"}), 2);
    EXPECT_EQ(render("incoming-letter", {"--week", std::to_string(s.week(0)), "--slot", "1"}), 2);
}

} // namespace
