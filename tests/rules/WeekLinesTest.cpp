/*
 * Checks the text and the flags that weekLine gives for weeks of the sample schedule on its
 * different pages. SetUp opens the document and fills it before a test asks for a line, and s.week
 * turns a row of the sample into the week to ask for. Most comparisons drop the week label, so
 * they hold however that label is formatted.
 */
#include "rules/WeekLines.h"

#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

namespace {

class WeekLines : public DocFixture
{
  protected:
    SampleSchedule s;
    void SetUp() override
    {
        open();
        s = buildSampleSchedule(*doc);
    }
    std::string text(SheetPage p, int row) { return weekLine(*doc, p, s.week(row)).text; }
    // The line without its week label.
    std::string after(SheetPage p, int row)
    {
        const std::string t = text(p, row);
        // Without a tab, find gives npos, npos + 1 wraps to 0 and the whole text is compared.
        return t.substr(t.find('\t') + 1);
    }
};

TEST_F(WeekLines, ShowNamesMarksAndEvents)
{
    EXPECT_EQ(after(SheetPage::LocalTalks, 0), "12\tDieunel Charles\tJakm\xE8l\t X\t X\t");
    EXPECT_EQ(after(SheetPage::LocalTalks, 2), "\tAsanble");
    EXPECT_EQ(after(SheetPage::LocalTalks, 3), "101\t* Emmanuel No\xEBl\tLey\xF2gann\t\t\t");
    EXPECT_TRUE(weekLine(*doc, SheetPage::LocalTalks, s.week(3)).star);
    // Frantz Louis both chairs and reads in this week, so both pages mark him with #.
    EXPECT_EQ(after(SheetPage::Chairman, 3), "  # Frantz Louis");
    EXPECT_EQ(after(SheetPage::Reader, 3), "  # Frantz Louis");
    EXPECT_TRUE(weekLine(*doc, SheetPage::Reader, s.week(3)).conflict);
    EXPECT_EQ(after(SheetPage::Chairman, 4), "  Wilner Joseph"); // the visit lets him chair
    EXPECT_EQ(after(SheetPage::Reader, 4), "  Vizit Siveyan");   // never a reader in a visit
    EXPECT_EQ(after(SheetPage::Hospitality, 2), "  Asanble");
    EXPECT_EQ(after(SheetPage::Hospitality, 4), "  Marie Ang\xE8le Bastien");
    EXPECT_EQ(after(SheetPage::Outgoing, 1), "8\t# Wilner Joseph (+...)\tLey\xF2gann"); // also the reader
    EXPECT_EQ(after(SheetPage::Outgoing, 4), "\tVizit Siveyan");
    EXPECT_EQ(
        after(SheetPage::Summary, 0),
        "Dieunel Charles ( 12 )\tWilner Joseph\tMarie Ang\xE8le Bastien\tFrantz Louis\tJean-Baptiste Pierre");
}

TEST_F(WeekLines, AWeekBeforeTheWindowReadsEmpty)
{
    // Before historyBase() the line still has its label, tab and indent but no name. The substr
    // below throws if the tab is missing.
    const std::string line = weekLine(*doc, SheetPage::Chairman, doc->historyBase() - 3).text;
    EXPECT_EQ(line.substr(line.find('\t')), "\t  ");
}

} // namespace
