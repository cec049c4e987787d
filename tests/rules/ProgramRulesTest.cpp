// The title and speaker a week carries on the Program and in the calendar file: a talk week, and each
// kind of special event with and without its name and title.
#include "rules/ProgramRules.h"

#include "store/CObDoc.h"
#include "store/StringTable.h"
#include "support/DocFixture.h"
#include "support/SampleSchedule.h"

#include <gtest/gtest.h>

namespace {

using namespace week_flags;

class ProgramRules : public DocFixture
{
  protected:
    void SetUp() override { open(); }
};

TEST_F(ProgramRules, TitleAndSpeakerOfEachKindOfWeek)
{
    struct Case
    {
        std::uint16_t flags;
        const char* name;  // of the event record; nullptr: the week has none
        const char* title; // of the event record
        std::string wantTitle, wantSpeaker;
    };
    const std::string visit = LoadString(str::kOverseerVisit);
    // clang-format off
    const Case cases[] = {
        {0,              nullptr,       "",        doc->TalkText(12),           "Dieunel"},
        {kAssembly,      "Asanble",     "Fid\xE8l", "Asanble",                      "Dieunel"}, // an assembly is named, not titled
        {kAssembly,      nullptr,       "",        LoadString(str::kAssembly),     "Dieunel"},
        {kOverseerVisit, "Fr. D\xE9sir", "Vizit",   "Vizit",                        "Fr. D\xE9sir"},
        {kOverseerVisit, "Fr. D\xE9sir", "",        "Fr. D\xE9sir",                  "Fr. D\xE9sir"},
        {kOverseerVisit, nullptr,       "",        visit,                          visit},
        {kOtherEvent,    "",            "Memoryal", "Memoryal",                     ""},
        {kOtherEvent,    nullptr,       "",        LoadString(str::kSpecialEvent), ""},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto r = zeroRecord<HistoryRecord>();
        r.flags = c.flags;
        r.talk = 12;
        const SpecialEventRecord e = sampleEvent(3, c.flags, c.name ? c.name : "", c.title);
        const SpecialEventRecord* event = c.name ? &e : nullptr;
        EXPECT_EQ(program::weekTitle(*doc, r, event), c.wantTitle)
            << c.flags << " " << (c.name ? c.name : "-");
        EXPECT_EQ(program::weekSpeaker(r, event, "Dieunel"), c.wantSpeaker) << c.flags;
    }
}

TEST_F(ProgramRules, ATalkOutsideTheTableHasNoTitle)
{
    auto r = zeroRecord<HistoryRecord>();
    for (int talk : {0, 256}) {
        r.talk = static_cast<std::uint16_t>(talk);
        EXPECT_EQ(program::weekTitle(*doc, r, nullptr), "") << talk;
    }
}

} // namespace
