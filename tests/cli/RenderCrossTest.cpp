// `ombry-cli render speaker-talks | talk-speakers | local-speakers` over the report sample on disk:
// the PDF has the generator's pages and its key texts, and a parameter that names nothing fails
// with one line and no PDF.
#include "cli/Cli.h"
#include "cli/RenderSupport.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"
#include "reports/RecordingSurface.h"
#include "reports/SpeakerTalksReport.h"
#include "reports/TalkSpeakersReport.h"
#include "store/CObDoc.h"
#include "store/Profile.h"
#include "store/Settings.h"
#include "support/ReportSample.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Checks the PDF from the command line against the same report drawn directly by its generator
// over the same folder. SetUp fills the folder once; each render() then opens it anew through
// runCli and writes to the same p.pdf, so the checks on one PDF must come before the next render.
class RenderCross : public ::testing::Test
{
  protected:
    fs::path dir;
    SampleSchedule s;
    std::ostringstream out, err;

    void SetUp() override
    {
        dir = freshTempPath("render-cross");
        fs::create_directories(dir);
        {
            // The block ends the FolderDoc before the INI is written and before a command opens
            // the same folder.
            FolderDoc folder(dir);
            CObDoc& doc = folder.doc;
            s = buildReportSample(doc);
            // Forty more speakers in Okap with 30 talks each: SpeakerTalks of every congregation
            // runs over several pages.
            for (int i = 0; i < 40; ++i) {
                // Starts from a zeroed record, so only the fields set below carry data. The
                // surnames run from Okap100 to Okap139, and the last one is looked for in the PDF.
                BrotherRecord r = zeroRecord<BrotherRecord>();
                setText(r.first, "Fr\xE8");
                setText(r.surname, "Okap" + std::to_string(100 + i));
                setText(r.address1, "Ri " + std::to_string(i));
                setText(r.phone, "3100-00" + std::to_string(10 + i));
                r.congregation = static_cast<std::uint16_t>(s.okap);
                // The range of talks shifts by one with each speaker: i = 0 gets talks 1 to 30, i
                // = 39 gets 40 to 69. Neighbours share most talks, yet no two of these speakers
                // have the same list.
                for (int t = 1; t <= 30; ++t)
                    setTalkBit(r.talks, t + i, true);
                doc.AddBrother(r, zeroRecord<BrotherExtRecord>());
            }
        }
        writeIni(true);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Tiny Speaker and Text fonts (rows of a sixth of an inch whatever the fonts measure), and the
    // local congregation or none.
    void writeIni(bool withLocal)
    {
        // Opening without the append flag truncates the file, so writeIni(false) really removes
        // the local congregation that SetUp wrote. The strings hold single-byte accents (\\xE8),
        // unlike the UTF-8 texts expected from the PDF.
        std::ofstream ini(dir / "ombry.INI", std::ios::binary);
        ini << "[Polis Orat\xE8]\r\nWot\xE8=-1\r\n[Polis]\r\nWot\xE8=-1\r\n";
        if (withLocal)
            ini << "[Congregation]\r\nNumber=" << s.local << "\r\n";
    }
    // Takes the report name and its own options; renderArguments receives the folder and the PDF
    // path to complete them. Returns the exit code and leaves the messages in err.
    int render(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        return runCli(renderArguments(args, dir, pdf()), out, err);
    }
    std::string pdf() const { return (dir / "p.pdf").string(); }
    int pdfPages() const { return pdfPageCount(pdf()); }
};

TEST_F(RenderCross, EachReportHasTheGeneratorsPagesAndItsTexts)
{
    // The shell prints nothing for a missing tool, so the test stops here with a clear reason
    // instead of failing later on page counts.
    ASSERT_NE(commandOutput("command -v pdfinfo"), "") << "pdfinfo (poppler-utils) is needed";
    // args and draw must describe the same report with the same selection, or the page counts
    // compared below mean nothing.
    struct Case
    {
        std::vector<std::string> args;
        std::function<int(Surface&, const ReportContext&)> draw;
        std::vector<std::string> texts; // UTF-8, as pdftotext writes them
    };
    // The two zeros stand for the command without --cong and --circuit; the second case passes the
    // Jakmel id both as an option and to the generator. Okap139, the last of the added speakers,
    // shows that the list was not cut short.
    const Case cases[] = {
        {{"speaker-talks"},
         [](Surface& t, const ReportContext& c) { return DrawSpeakerTalks(t, c, 0, 0); },
         {"Orat\xC3\xA8", "Jean-Baptiste Pierre", "Diskou -", "Fr\xC3\xA8 Okap139"}},
        {{"speaker-talks", "--cong", std::to_string(s.jakmel)},
         [this](Surface& t, const ReportContext& c) { return DrawSpeakerTalks(t, c, s.jakmel, 0); },
         {"Jakm\xC3\xA8l", "Sal Way\xC3\xB2m", "Dieunel Charles", "dcharles@example.ht"}},
        {{"talk-speakers"},
         [](Surface& t, const ReportContext& c) { return DrawTalkSpeakers(t, c, countTalkSpeakers(c.doc)); },
         {"Lis Diskou Piblik", "Diskou 12", "Dieunel Charles ( Jakm\xC3\xA8l )"}},
        {{"local-speakers"},
         [](Surface& t, const ReportContext& c) { return DrawLocalSpeakers(t, c); },
         {"P\xC3\xB2toprens Sant", "Frantz Louis", "Pa Asiye"}},
    };
    for (const Case& c : cases) {
        // args[2] is the value after the option, here the congregation id; it tells the two
        // speaker-talks cases apart.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[2] : c.args[0]);
        // An ASSERT, because the page count and text below need the PDF this run writes.
        ASSERT_EQ(render(c.args), 0) << err.str();
        const int pages = generatorPages(dir, c.draw);
        EXPECT_EQ(pdfPages(), pages);
        const std::string text = pdfText(pdf());
        for (const std::string& t : c.texts)
            EXPECT_NE(text.find(t), std::string::npos) << t;
    }
    // The comparison above would also hold if both sides shrank to one page. This keeps the sample
    // large enough to test page breaks.
    EXPECT_GT(
        generatorPages(dir, [](Surface& t, const ReportContext& c) { return DrawSpeakerTalks(t, c, 0, 0); }),
        2);
}

TEST_F(RenderCross, AParameterThatNamesNothingFailsWithOneLine)
{
    // local tells whether the INI names a local congregation for this case, and line is the whole
    // expected error output.
    struct Case
    {
        std::vector<std::string> args;
        bool local;
        std::string line;
    };
    const Case cases[] = {
        {{"speaker-talks", "--cong", "999"}, true, "ombry-cli: no congregation 999 in the folder\n"},
        {{"speaker-talks", "--circuit", "77"}, true, "ombry-cli: no circuit 77 in the folder\n"},
        {{"local-speakers"}, false, "ombry-cli: the folder has no local congregation\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Rewritten for each case, before the render that reads it, so no case depends on the one
        // before.
        writeIni(c.local);
        EXPECT_EQ(render(c.args), 1);
        EXPECT_EQ(err.str(), c.line);
        // Meaningful only because nothing in this test renders successfully first: p.pdf is never
        // removed between cases.
        EXPECT_FALSE(fs::exists(pdf()));
    }
    // A report that takes no parameter refuses one.
    EXPECT_EQ(render({"talk-speakers", "--cong", "1"}), 2);
}

} // namespace
