/*
 * Checks the rules for special events: the permissions a kind brings or allows, the weeks that can
 * be chosen, the refusals, the length of the texts and the question asked before an event
 * displaces assignments. Kind and permissions share one flag word, which the tests pass from rule
 * to rule. The plain tests need only such words and week numbers. Those on the fixture open a
 * document first, because the week entries come from its calendar and the conflict question from
 * its weeks and the names in its tables.
 */
#include "rules/EventRules.h"

#include "support/DocEdits.h"
#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

using namespace week_flags;

namespace {

TEST(EventKinds, BringTheirDefaultPermissions)
{
    const std::uint16_t all = kKeepChairman | kKeepHost | kKeepReader;
    // Choosing a kind replaces the whole flag word: the old kind and its permissions go, and the
    // new kind's defaults come in. An assembly brings none, a visit the chairman and the host.
    EXPECT_EQ(chooseEventKind(kOverseerVisit | all, kAssembly), kAssembly);
    EXPECT_EQ(chooseEventKind(kAssembly, kOverseerVisit), kOverseerVisit | kKeepChairman | kKeepHost);
    EXPECT_EQ(chooseEventKind(kOverseerVisit | kKeepChairman, kOtherEvent), kOtherEvent);
    EXPECT_EQ(eventKindLabel(kAssembly), 1117);
    EXPECT_EQ(eventKindLabel(kOverseerVisit), 1118);
    EXPECT_EQ(eventKindLabel(kOtherEvent), 1014);
}

TEST(EventKinds, ABoxTheKindHidesReadsAsOff)
{
    const PermissionBoxes ticked{true, true, true};
    // With all three boxes ticked, what is missing from the result is what the kind hides:
    // everything for an assembly, the reader for a visit.
    EXPECT_EQ(permissionsFromBoxes(kAssembly, ticked), 0);
    EXPECT_EQ(permissionsFromBoxes(kOverseerVisit, ticked), kKeepChairman | kKeepHost);
    EXPECT_EQ(permissionsFromBoxes(kOtherEvent, ticked), kKeepChairman | kKeepHost | kKeepReader);
    EXPECT_EQ(permissionsFromBoxes(kOtherEvent, {false, true, false}), kKeepHost);
    // Before a kind is chosen there is no answer for the single boxes, yet the group around them
    // still shows.
    EXPECT_FALSE(permissionBoxesShown(0).has_value());
    EXPECT_FALSE(permissionGroupShown(kAssembly));
    EXPECT_TRUE(permissionGroupShown(0));
}

TEST(EventWeeks, TheBoxCoversTheNext104WeeksAfterTheCurrentOne)
{
    // The current week counts from 1 and a week index from 0, so index 1310 is already the week
    // after week 1310. Entry n of the box therefore means index c + n - 1.
    const int c = 1310;
    EXPECT_EQ(eventWeekIndex(c, 1), c); // the week after the current one
    EXPECT_EQ(eventWeekIndex(c, 104), c + 103);
    EXPECT_EQ(eventWeekIndex(c, 0), -1);
    EXPECT_EQ(eventWeekIndex(c, 105), -1);
    // The way back is index - c + 1. The current week's index, c - 1, gives 0, the line that asks
    // for a week; c + 104 would be entry 105, past the end, and gives -1.
    EXPECT_EQ(eventWeekEntry(c, c), 1);
    EXPECT_EQ(eventWeekEntry(c, c - 1), 0); // the current week: "Chwazi Semèn"
    EXPECT_EQ(eventWeekEntry(c, c - 2), -1);
    EXPECT_EQ(eventWeekEntry(c, c + 104), -1);
    EXPECT_EQ(eventRefusal(0, kAssembly), 1085);
    EXPECT_EQ(eventRefusal(-1, kAssembly), 1085);
    // A permission bit alone is not a kind, so the event is refused although a week is chosen.
    EXPECT_EQ(eventRefusal(3, kKeepChairman), 1087);
    EXPECT_EQ(eventRefusal(3, kOtherEvent), 0);
}

TEST(EventRecords, TextsAreCutToTheirFields)
{
    const SpecialEventRecord e = makeEvent(zeroRecord<SpecialEventRecord>(), 1310, kOtherEvent,
                                           std::string(60, 'n'), std::string(120, 't'));
    EXPECT_EQ(getText(e.name).size(), std::size_t(kEventNameChars));
    EXPECT_EQ(getText(e.title).size(), std::size_t(kEventTitleChars));
    EXPECT_EQ(e.weekIndex, 1310);
}

class EventRules : public DocFixture
{
  protected:
    void SetUp() override { open(); }
};

TEST_F(EventRules, WeekEntriesStartWithChooseWeek)
{
    const int c = doc->currentWeek();
    const auto entries = eventWeekEntries(doc->calendar(), c);
    // The line that asks for a week, then 104 weeks. Entry 104 lies 103 weeks after entry 1, which
    // leads from January 19, 2025 to January 10, 2027.
    ASSERT_EQ(entries.size(), 105u);
    EXPECT_EQ(entries[0], "Chwazi Sem\xE8n");
    EXPECT_EQ(entries[1], "Jan 19, 2025"); // the Sunday after the current week's
    EXPECT_EQ(entries[104], "Jan 10, 2027");
}

TEST_F(EventRules, ConflictQuestionListsWhatGoes)
{
    const SampleSchedule s = buildSampleSchedule(*doc);
    // The event keeps the reader and nobody else, so the question names the speaker, the chairman
    // and the host but has no line for a reader.
    const auto e = sampleEvent(s.week(0), kOtherEvent | kKeepReader, "Dedikas");
    const std::uint16_t f = EventConflicts(doc->weeks(), e.weekIndex, e.flags);
    EXPECT_EQ(eventConflictQuestion(*doc, e, f),
              "Ajoute Dedikas ap mande pou chanje or\xE8 Janvye 12, 2025:    \n\n"
              "* Anile Orat\xE8 Lokal Dieunel Charles *\n"
              "* Anile Prezidan Wilner Joseph *\n"
              "* Anile Ospitalite Marie Ang\xE8le Bastien *\n\n"
              "Klike OK pou aksepte chanjman yo oubyen ANILE pou chwazi yon l\xF2t ev\xE8nman.\n\n");
    // A person no longer in the tables leaves the placeholder as it stands.
    editWeek(*doc, s.week(0), [&](HistoryRecord& r) { r.chairman = 999; });
    // The conflict is passed in directly, so this looks at the chairman's line alone: id 999 finds
    // no name, and %1 stays in the text.
    EXPECT_NE(eventConflictQuestion(*doc, e, kConflictChairman).find("* Anile Prezidan %1 *\n"),
              std::string::npos);
}

} // namespace
