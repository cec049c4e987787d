// The letter by e-mail without Qt: who gets it, the subject, the body, the PDF's name, the mail
// program's arguments, the letters folder, and the command enabled only while a letter is shown.
#include "reports/LetterMail.h"

#include "rules/CommandIds.h"
#include "rules/FrameRules.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "support/DocFixture.h"
#include "support/ReportSample.h"

#include <gtest/gtest.h>

namespace {

class LetterMailTest : public DocFixture
{
  protected:
    SampleSchedule s;
    void SetUp() override { s = buildReportSample(open()); }
};

TEST_F(LetterMailTest, NoticeGoesToTheOutgoingBrotherLetterToTheVisitor)
{
    const int w = s.week(0);
    const LetterMail notice = letterMail(*doc, true, w, 0); // Jean-Baptiste Pierre to Okap Nò, talk 35
    const std::string sunday = doc->calendar().FormatWeek(w + 1, kWithYear, 7);
    EXPECT_EQ(notice.address, "jb.pierre@example.ht");
    EXPECT_EQ(notice.subject, "Asiyasyon Diskou Piblik - " + sunday + " - " + doc->TalkText(35) + " ( 35 )");
    EXPECT_EQ(notice.body, FormatString(str::kLetterMailBody, sunday));
    const CivilDate monday = mondayOfWeekIndex(w);
    char day[16];
    std::snprintf(day, sizeof day, "%04d-%02d-%02d", monday.year, monday.month, monday.day);
    EXPECT_EQ(notice.fileName, std::string("avi-") + day + "-0.pdf");

    const LetterMail letter = letterMail(*doc, false, w, 0); // to Dieunel Charles, talk 12
    EXPECT_EQ(letter.address, "dcharles@example.ht");
    EXPECT_EQ(letter.recipient, "Dieunel Charles");
    EXPECT_NE(letter.subject.find(doc->TalkText(12) + " ( 12 )"), std::string::npos);
    EXPECT_EQ(letter.fileName, std::string("let-") + day + ".pdf");

    EXPECT_EQ(xdgEmailArguments(letter, "/tmp/x/let.pdf"),
              (std::vector<std::string>{"--subject", letter.subject, "--body", letter.body, "--attach",
                                        "/tmp/x/let.pdf", "dcharles@example.ht"}));
}

// Frantz Louis has no e-mail; an empty place and a week without a speaker have nobody to write to.
TEST_F(LetterMailTest, WithoutAnAddressThereIsNoneToSendTo)
{
    EXPECT_EQ(letterMail(*doc, true, s.week(1), 1).address, "");
    EXPECT_EQ(letterMail(*doc, true, s.week(1), 1).recipient, "Frantz Louis");
    EXPECT_EQ(letterMail(*doc, true, s.week(0), 4).address, "");
    EXPECT_EQ(letterMail(*doc, true, s.week(0), 9).address, "");
    EXPECT_EQ(letterMail(*doc, false, s.week(4), 0).address, "");
}

// What reaches the mail program is a plain address: never an option, a mailto query or two addresses.
TEST(LetterMail, OnlyAPlainAddressGoesToTheMailProgram)
{
    for (const char* plain : {"dcharles@example.ht", "jb.pierre+avi@mail.example.org", "a_b%c@x-y.ht"})
        EXPECT_EQ(plainMailAddress(plain), plain);
    for (const char* refused : {"", "pa gen", "@example.ht", "-x@example.ht", "--attach=/etc/passwd",
                                "a@example.ht?attach=/etc/passwd", "a@b@c.ht", "a@localhost", "a b@c.ht",
                                "a@example.", "a@.ht", "jan@ex\xE8mple.ht", "a@c.ht,b@d.ht"})
        EXPECT_EQ(plainMailAddress(refused), "") << refused;
}

TEST(LetterMail, LettersFolderFollowsTheCacheHome)
{
    EXPECT_EQ(lettersFolder("/var/cache/me", "/home/me"), "/var/cache/me/ombry/letters");
    EXPECT_EQ(lettersFolder(nullptr, "/home/me"), "/home/me/.cache/ombry/letters");
    EXPECT_EQ(lettersFolder("", "/home/me"), "/home/me/.cache/ombry/letters");
    EXPECT_EQ(lettersFolder("relative", "/home/me"), "/home/me/.cache/ombry/letters");
}

TEST_F(LetterMailTest, SendingNeedsALetterShown)
{
    EXPECT_TRUE(commandEnabled(cmd::kSendLetter, *doc, ViewMode::Report, true));
    EXPECT_FALSE(commandEnabled(cmd::kSendLetter, *doc, ViewMode::Report, false));
    EXPECT_FALSE(commandEnabled(cmd::kSendLetter, *doc, ViewMode::Board, true));
}

} // namespace
