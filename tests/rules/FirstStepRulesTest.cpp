// The board's first steps: when the list shows, which step comes next, which steps open their
// window and what the notes say; the talk titles count as placeholders until one of their own.
#include "rules/FirstStepRules.h"
#include "rules/CommandIds.h"
#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/DocFixture.h"

#include <gtest/gtest.h>

namespace {

enum class Local
{
    None,
    First,  // the first congregation entered
    Missing // a number that names no congregation
};

struct StepsCase
{
    const char* name;
    int congregations;
    Local local;
    bool ownTitle; // one talk has a title of its own
    bool shown;
    std::optional<FirstStep> next;
    bool oursAvailable;
};

void PrintTo(const StepsCase& c, std::ostream* out)
{
    *out << c.name;
}

class FirstStepRules : public DocFixture, public ::testing::WithParamInterface<StepsCase>
{
};

// clang-format off
const StepsCase kCases[] = {
    {"EmptyFolder",        0, Local::None,    false, true,  FirstStep::Congregations,   false},
    {"OneCongregation",    1, Local::None,    false, true,  FirstStep::Congregations,   false},
    {"TwoCongregations",   2, Local::None,    false, true,  FirstStep::OurCongregation, true},
    {"TitlesFirst",        0, Local::None,    true,  true,  FirstStep::Congregations,   false},
    {"StaleLocalNumber",  2, Local::Missing, false, true,  FirstStep::OurCongregation, true},
    {"LocalChosen",        2, Local::First,   false, false, FirstStep::TalkTitles,      true},
    {"AllDone",            2, Local::First,   true,  false, std::nullopt,               true},
};
// clang-format on

TEST_P(FirstStepRules, ShowUntilALocalCongregationAndNameTheNextStep)
{
    const StepsCase& c = GetParam();
    if (c.local == Local::Missing)
        setLocalCongregation(99);
    open();
    int first = 0;
    for (int i = 0; i < c.congregations; ++i) {
        const int id = *doc->AddCong(congRecord(i == 0 ? "Jakm\xE8l" : "Okap"));
        first = first ? first : id;
    }
    if (c.local == Local::First) {
        ASSERT_TRUE(doc->WriteLocalCongregation(first));
    }
    if (c.ownTitle)
        editTalk(*doc, 32, [&](TalkRecord& t) { setText(t.title, "Ki jan pou n rete vijilan"); });

    const FirstSteps s = firstSteps(*doc);
    EXPECT_EQ(s.shown, c.shown);
    EXPECT_EQ(s.next, c.next);
    const auto& [congs, ours, titles] = s.steps;
    EXPECT_EQ(congs.command, cmd::kCongregations);
    EXPECT_EQ(ours.command, cmd::kOurCongregation);
    EXPECT_EQ(titles.command, cmd::kTalks);
    // The step never opens a window its command keeps shut: one congregation is not enough.
    EXPECT_EQ(ours.available, c.oursAvailable);
    EXPECT_EQ(ours.available, doc->canOpenOurCongregation());
    EXPECT_TRUE(congs.available && titles.available);
    EXPECT_EQ(congs.done, c.congregations >= 2);
    EXPECT_EQ(titles.done, c.ownTitle);

    EXPECT_EQ(congs.note, congs.done ? LoadString(str::kFirstStepDone) : "");
    EXPECT_EQ(ours.done, !c.shown);
    EXPECT_EQ(ours.note, ours.done         ? LoadString(str::kFirstStepDone)
                         : c.oursAvailable ? ""
                                           : LoadString(str::kFirstStepNeedsTwo));
    EXPECT_EQ(titles.note, c.ownTitle ? LoadString(str::kFirstStepDone)
                                      : FormatString(str::kFirstStepPlaceholder, "Diskou Piblik 1"));
}

INSTANTIATE_TEST_SUITE_P(Folders, FirstStepRules, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// The built-in titles of a folder without talk.dat are placeholders, and so are the same titles
// written back and read again; one title of its own ends them, a special talk's as well.
class TalkTitlePlaceholders : public DocFixture
{
};

TEST_F(TalkTitlePlaceholders, UntilOneTalkHasATitleOfItsOwn)
{
    open();
    const std::vector<TalkRecord> talks = doc->talks();
    EXPECT_EQ(getText(talks[32].title), "Diskou Piblik 33");
    EXPECT_TRUE(talkTitlesArePlaceholders(talks));
    ASSERT_TRUE(doc->SaveTalks());
    open();
    EXPECT_TRUE(talkTitlesArePlaceholders(doc->talks()));

    for (const int slot : {0, kLastNumberedTalk - 1, kTalkCount - 1}) {
        std::vector<TalkRecord> own = talks;
        setText(own[slot].title, "Ki jan pou n rete vijilan");
        EXPECT_FALSE(talkTitlesArePlaceholders(own)) << slot;
    }
}

} // namespace
