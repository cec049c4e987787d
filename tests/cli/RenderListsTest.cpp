// `ombry-cli render local-assignments`, `call-list` and `outgoing-list` over the hand-made folder:
// the pages the generator counts, its key texts, and a brother who is not a local one.
#include "cli/Cli.h"
#include "cli/RenderSupport.h"
#include "cli/SampleFolder.h"
#include "cli/TempFolder.h"
#include "reports/OutgoingListReport.h"
#include "reports/RecordingSurface.h"
#include "store/Settings.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Each test works on its own sample folder: change() edits it through the document classes, and
// render() then runs the command line over what is on disk. An edit must therefore be saved inside
// change() to be seen by render().
class RenderListsTest : public ::testing::Test
{
  protected:
    fs::path dir;
    ProgramSample s;
    std::ostringstream out, err;

    void SetUp() override
    {
        dir = freshTempPath("render-lists");
        s = writeSampleFolder(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    int render(std::vector<std::string> args)
    {
        out.str({});
        err.str({});
        // The test gives the report name first, so \"render\" goes in front of it and the folder
        // options go after the test's own. For outgoing-list the result is: render outgoing-list
        // --data and so on.
        args.insert(args.begin(), "render");
        args.insert(args.end(),
                    {"--data", dir.string(), "--ini", (dir / "ombry.INI").string(), "--pdf", pdf().string()});
        return runCli(args, out, err);
    }
    fs::path pdf() const { return dir / "l.pdf"; }
    std::string pages() { return pdfPagesLine(pdf().string()); }
    std::string text() { return pdfText(pdf().string()); }
    // The folder opened as the program opens it, for a change written back.
    template <class F> void change(F f)
    {
        // The folder is open only for the length of this call. f gets references into it and must
        // not keep them; the document is gone before a later render() opens the same folder.
        FolderDoc folder(dir);
        CObDoc& doc = folder.doc;
        SettingsFile& settings = folder.settings;
        f(doc, settings);
    }
};

TEST_F(RenderListsTest, EachListHasItsPagesAndTexts)
{
    ASSERT_NE(commandOutput("command -v pdfinfo"), "") << "pdfinfo (poppler-utils) is needed";
    struct Case
    {
        std::vector<std::string> args;
        std::vector<std::string> texts; // UTF-8, as pdftotext gives them
    };
    // Each report is given just the options it needs: a local brother, a run of 12 weeks starting
    // at the sample's first one, or nothing.
    const Case cases[] = {
        {{"local-assignments", "--brother", std::to_string(s.pierre)},
         {"Jean-Baptiste Pierre -", "Asiyasyon", "Prezidan", "nan Okap N\u00f2", "nan Sen Mak Lavil"}},
        {{"call-list", "--first-week", std::to_string(s.first), "--weeks", "12"},
         {"Lis pou Rele - Orat\u00e8 kap Vini", "Dieunel Charles", "Jakm\u00e8l", "Diskou 12"}},
        {{"outgoing-list"},
         {"Orat\u00e8 kap Soti", "Wilner Joseph", "Diskou 8", "Ley\u00f2gann", "16:00 - Samdi"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        // Stops at the first failed render, since the checks below read the PDF it should have
        // written.
        ASSERT_EQ(render(c.args), 0) << err.str();
        EXPECT_EQ(pages(), "Pages:           1\n");
        const std::string page = text();
        for (const std::string& t : c.texts)
            EXPECT_NE(page.find(t), std::string::npos) << t << "\n" << page;
    }
}

TEST_F(RenderListsTest, TheOutgoingListHasThePagesItsGeneratorCounts)
{
    // Set inside the lambda below. An ASSERT that fails in there leaves only the lambda, not the
    // test; counted then stays 0 and the check after the call stops the test.
    int counted = 0;
    change([&](CObDoc& doc, SettingsFile& settings) {
        // Three talks elsewhere in each of 14 weeks: 42 entries, 3 pages.
        for (int w = s.first; w < s.first + 14; ++w) {
            // Starts from the week's stored record, so what the sample already holds there, such
            // as the visiting speaker, is kept. Only the first three outgoing places are
            // overwritten.
            HistoryRecord r = doc.WeekRecord(w);
            for (int k = 0; k < 3; ++k) {
                // Places 0, 1 and 2 go to three different brothers, with talks 10, 11 and 12, all
                // in Okap.
                r.outSpeaker[k] = static_cast<std::uint16_t>(k == 0   ? s.pierre
                                                             : k == 1 ? s.joseph
                                                                      : s.augustin);
                r.outCong[k] = static_cast<std::uint16_t>(s.okap);
                r.outTalk[k] = static_cast<std::uint16_t>(10 + k);
            }
            doc.StoreWeek(w, r);
        }
        // Saved once after all 14 weeks. The command reads the folder from disk, so without this
        // it would list the sample's old entries.
        ASSERT_TRUE(doc.SaveHistory());
        ReportFonts fonts;
        // Fonts come from the folder's own settings and language, as the layout depends on them.
        LoadFonts(settings.profile(), false, doc.languageCode(), fonts);
        // The same 300 dpi is passed to the command below, so both layouts are measured at one
        // resolution.
        RecordingSurface printer(300, 300);
        counted = DrawOutgoingList(printer, {doc, fonts, {2025, 1, 6}});
    });
    // Pins the number itself: without it, a generator that counted wrongly could still agree with
    // its own PDF.
    ASSERT_EQ(counted, 3);
    ASSERT_EQ(render({"outgoing-list", "--dpi", "300"}), 0) << err.str();
    EXPECT_EQ(pages(), "Pages:           3\n");
}

TEST_F(RenderListsTest, ABrotherWhoIsNotALocalOneIsNoReport)
{
    // One brother who exists but belongs to another congregation, and one id meant to match
    // nobody. Both must get the same answer.
    for (int brother : {s.charles, 9999}) {
        SCOPED_TRACE(brother);
        EXPECT_EQ(render({"local-assignments", "--brother", std::to_string(brother)}), 1);
        EXPECT_EQ(err.str(), "ombry-cli: no local brother " + std::to_string(brother) + "\n");
        // No render in this test succeeds, so a PDF found here could only come from a refused
        // request.
        EXPECT_FALSE(fs::exists(pdf()));
    }
    // Without --brother it is a usage error; the other two take no brother.
    EXPECT_EQ(render({"local-assignments"}), 2);
    EXPECT_EQ(render({"outgoing-list", "--brother", std::to_string(s.pierre)}), 2);
    // This one is refused for a different reason: --weeks gives a length, but --first-week, the
    // start of the run, is absent.
    EXPECT_EQ(render({"call-list", "--weeks", "3"}), 2);
}

} // namespace
