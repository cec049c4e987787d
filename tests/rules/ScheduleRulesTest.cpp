/*
 * Checks which sheet pages exist under the scheduling options, how grid rows map to week indexes,
 * when schedule commands are enabled, and how a person is marked as away or doubly assigned. The
 * page and row tests call plain functions; the others open a document through DocFixture and fill
 * it with buildSampleSchedule. A start page is a position among the pages present, so hiding one
 * page shifts those behind it.
 */
#include "rules/ScheduleRules.h"

#include "rules/CommandIds.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

#include <array>

namespace {

struct OptionsCase
{
    bool hospitality, readers;
    // In Windows-1252 one byte is one character, so the cut never splits an accented letter. The
    // space after \xE8 also ends the hex escape; a hex digit there would be read as part of it.
    const char* pages;             // the first six bytes of each caption (Windows-1252)
    // -1 marks a page the options leave out. With readers alone switched on, reader takes position
    // 3 and outgoing moves to 4.
    std::array<int, 6> startPages; // of summary, local talks, chairman, hosts, reader, outgoing
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// OptionsCase.
void PrintTo(const OptionsCase& c, std::ostream* out)
{
    *out << "hospitality " << c.hospitality << " readers " << c.readers;
}

class SheetOptions : public ::testing::TestWithParam<OptionsCase>
{
};

TEST_P(SheetOptions, PagesAndStartPagesFollowTheSchedulingOptions)
{
    const OptionsCase& c = GetParam();
    std::string names;
    for (const SheetPage p : sheetPages(c.hospitality, c.readers))
        names += (names.empty() ? "" : ",") + pageCaption(p).substr(0, 6);
    EXPECT_EQ(names, c.pages);
    // Keeps the order of startPages, since the loop pairs the two by index.
    const int commands[] = {cmd::kSummary,     cmd::kLocalTalks, cmd::kChairman,
                            cmd::kHospitality, cmd::kReader,     cmd::kOutgoing};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(startPageOfCommand(commands[i], c.hospitality, c.readers), c.startPages[i]) << i;
    EXPECT_EQ(startPageOfCommand(cmd::kCongregations, c.hospitality, c.readers), -1);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Options, SheetOptions, ::testing::Values(
    OptionsCase{false, false, "Rezime,Diskou,Prezid,Orat\xE8 ,Asanbl",               {0, 1, 2, -1, -1, 3}},
    OptionsCase{false, true,  "Rezime,Diskou,Prezid,Lekt\xE8 ,Orat\xE8 ,Asanbl",      {0, 1, 2, -1, 3, 4}},
    OptionsCase{true,  false, "Rezime,Diskou,Prezid,Ospita,Orat\xE8 ,Asanbl",        {0, 1, 2, 3, -1, 4}},
    OptionsCase{true,  true,  "Rezime,Diskou,Prezid,Ospita,Lekt\xE8 ,Orat\xE8 ,Asanbl", {0, 1, 2, 3, 4, 5}}));
// clang-format on

TEST(SheetWindow, RowsMapToWeekIndexesInsideTheWindowOnly)
{
    // The first argument is a week number, one more than its index, so row 25 maps to 1306 - 1 +
    // 25 = 1330. The 26 rows cover 1305 to 1330, and an index on either side gives -1.
    EXPECT_EQ(weekIndexOfRow(1306, 0), 1305);
    EXPECT_EQ(weekIndexOfRow(1306, 25), 1330);
    EXPECT_EQ(rowOfWeekIndex(1306, 1305), 0);
    EXPECT_EQ(rowOfWeekIndex(1306, 1330), 25);
    EXPECT_EQ(rowOfWeekIndex(1306, 1331), -1);
    EXPECT_EQ(rowOfWeekIndex(1306, 1304), -1);
}

class ScheduleRules : public DocFixture
{
  protected:
    void SetUp() override { open(); }
};

TEST_F(ScheduleRules, CommandsAreEnabledByTheDocument)
{
    using namespace cmd;
    EXPECT_FALSE(scheduleCommandEnabled(kChairman, *doc)); // no local brothers yet
    EXPECT_FALSE(scheduleCommandEnabled(kHospitality, *doc));
    EXPECT_FALSE(scheduleCommandEnabled(kReader, *doc));
    EXPECT_TRUE(scheduleCommandEnabled(kOutgoing, *doc));
    // An id that is no schedule command counts as disabled.
    EXPECT_FALSE(scheduleCommandEnabled(12345, *doc));
    buildSampleSchedule(*doc);
    for (const int command : {kSummary, kLocalTalks, kChairman, kHospitality, kReader, kOutgoing})
        EXPECT_TRUE(scheduleCommandEnabled(command, *doc)) << command;
}

// The star stands for absence and the conflict for another duty in the same week. Both flags can
// be set, but the prefix holds one mark and the star takes it. The last argument is the duty being
// asked about, which does not conflict with itself.
TEST_F(ScheduleRules, StarWinsOverConflictButBothAreSeen)
{
    const SampleSchedule s = buildSampleSchedule(*doc);
    editWeek(*doc, s.week(3), [&](HistoryRecord& r) { r.outSpeaker[0] = s.noel; }); // away and also sent out
    const PersonMark away = personMark(*doc, s.noel, s.week(3), duty::kIncoming);
    EXPECT_EQ(away.prefix, "* ");
    EXPECT_TRUE(away.star && away.conflict);
    const PersonMark twice = personMark(*doc, s.louis, s.week(3), duty::kChairman);
    EXPECT_EQ(twice.prefix, "# ");
    EXPECT_TRUE(!twice.star && twice.conflict);
    EXPECT_EQ(personMark(*doc, s.louis, s.week(0), duty::kReader).prefix, "");
    const PersonMark nobody = personMark(*doc, 0, s.week(3), duty::kNone);
    EXPECT_TRUE(nobody.prefix.empty() && !nobody.star && !nobody.conflict);
}

} // namespace
