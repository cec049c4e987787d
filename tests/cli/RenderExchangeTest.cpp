// `ombry-cli render exchange-list` and `render coordinators` in process over the sample schedule on
// disk: the PDF's pages and key texts, a congregation that names nothing or exchanges nothing, and
// a list of many pages that comes out page for page as its generator lays it out.
#include "cli/Cli.h"
#include "cli/RenderSupport.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"
#include "reports/CoordinatorsReport.h"
#include "reports/RecordingSurface.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/Settings.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

class RenderExchangeTest : public ::testing::Test
{
  protected:
    fs::path dir;
    std::ostringstream out, err;
    SampleSchedule s;
    int quiet = 0; // a congregation that exchanges no speaker with us

    void SetUp() override
    {
        dir = freshTempPath("render-exchange");
        fs::create_directories(dir);
        FolderDoc folder(dir);
        CObDoc& doc = folder.doc;
        s = buildSampleSchedule(doc);
        ASSERT_TRUE(doc.WriteLocalCongregation(s.local));
        quiet = addSampleCong(doc, "Jeremi");
        CongRecord r;
        ASSERT_NE(doc.ReadCong(doc.FindCong(s.jakmel).value_or(-1), r), 0);
        r.talkCoordinator = static_cast<std::uint16_t>(s.charles);
        ASSERT_TRUE(doc.UpdateCong(s.jakmel, r));
        // Tiny Speaker and Text fonts: the coordinators' rows are a sixth of an inch whatever the
        // fonts measure.
        std::ofstream(dir / "ombry.INI", std::ios::binary | std::ios::app)
            << "[Polis Orat\xE8]\r\nWot\xE8=-1\r\n[Polis]\r\nWot\xE8=-1\r\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    int render(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return runCli(renderArguments(args, dir, pdf()), out, err);
    }
    std::string pdf() const { return (dir / "p.pdf").string(); }
    std::string pages() { return pdfPagesLine(pdf()); }
    std::string text() { return pdfText(pdf()); }
};

TEST_F(RenderExchangeTest, TheExchangeListOfOneCongregation)
{
    ASSERT_NE(commandOutput("command -v pdfinfo"), "") << "pdfinfo (poppler-utils) is needed";
    ASSERT_EQ(render({"exchange-list", "--cong", std::to_string(s.jakmel)}), 0) << err.str();
    EXPECT_EQ(pages(), "Pages:           1\n");
    const std::string page = text();
    for (const char* key :
         {"Jakmèl - Pòtoprens Sant Asiyasyon", "Dieunel Charles", "Frantz Louis", "Diskou 101", "nan Jakmèl"})
        EXPECT_NE(page.find(key), std::string::npos) << key << "\n" << page;
}

TEST_F(RenderExchangeTest, ACongregationThatNamesNothingOrExchangesNothingFails)
{
    const std::pair<int, const char*> cases[] = {
        {999, "ombry-cli: no congregation has id 999\n"},
        {quiet, "exchanges no speaker with the local congregation"},
    };
    for (const auto& [cong, says] : cases) {
        SCOPED_TRACE(cong);
        EXPECT_EQ(render({"exchange-list", "--cong", std::to_string(cong)}), 1);
        const std::string said = err.str();
        EXPECT_NE(said.find(says), std::string::npos) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_FALSE(fs::exists(pdf()));
    }
    EXPECT_EQ(render({"exchange-list"}), 2); // the congregation is needed
    EXPECT_EQ(render({"coordinators", "--cong", "1"}), 2);
    EXPECT_FALSE(fs::exists(pdf()));
}

TEST_F(RenderExchangeTest, TheCoordinatorsComePageForPageAsTheGeneratorLaysThemOut)
{
    {
        FolderDoc folder(dir);
        CObDoc& doc = folder.doc;
        for (int i = 0; i < 30; ++i)
            addSampleCong(doc, "Kongregasyon " + std::to_string(10 + i));
    }
    ASSERT_EQ(render({"coordinators"}), 0) << err.str();
    // The generator at the PDF's 300 dpi, with the folder's fonts: 14 entries a page.
    const int laidOut = generatorPages(dir, DrawCoordinators);
    EXPECT_EQ(laidOut, 3);
    EXPECT_EQ(pages(), "Pages:           " + std::to_string(laidOut) + "\n");
    const std::string page = text();
    EXPECT_NE(page.find("Kowòdonatè Diskou"), std::string::npos) << page;
    EXPECT_NE(page.find("Dieunel Charles"), std::string::npos) << page;
    EXPECT_NE(page.find("Kongregasyon 39"), std::string::npos) << page;
}

} // namespace
