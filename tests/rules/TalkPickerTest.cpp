/*
 * Checks which talks a TalkPicker lists for a document and a request, and what it stores or
 * reports once a row is chosen. Each test plants weeks, brothers or wishes in the fixture's
 * document, builds a picker on it and asks for a fill. A row number has meaning only within the
 * fill it came from, because a filter that hides a talk moves the rows below it up. A filter
 * changed on the picker shows in the next fill(), and that call can also change the picker's own
 * talk.
 */
#include "rules/TalkPicker.h"

#include "store/StringTable.h"
#include "support/DocEdits.h"
#include "support/PickerSupport.h"

#include <algorithm>

namespace {

class TalkPickerTest : public PickerFixture
{
  protected:
    // The talk numbers a fill lists.
    static std::vector<int> listed(const TalkPickFill& fill)
    {
        std::vector<int> out;
        // slot counts from 0 and talk numbers from 1, so the entry with slot 4 is talk 5. The
        // helpers give talk numbers so that the expectations below can be read without this shift.
        for (const TalkListEntry& e : fill.entries)
            out.push_back(e.slot + 1);
        return out;
    }
    static bool lists(const TalkPickFill& fill, int talk)
    {
        const auto talks = listed(fill);
        return std::find(talks.begin(), talks.end(), talk) != talks.end();
    }
    static TalkPickRequest wanted(std::initializer_list<int> talks)
    {
        TalkPickRequest r;
        // The request only asks for the wanted view. The picker may still start without it when no
        // wanted talk is left to list, as a later test shows.
        r.wantedOnly = true;
        for (int t : talks)
            setTalkBit(r.talkSet, t, true);
        return r;
    }
};

TEST_F(TalkPickerTest, OffersTalksOneToTwoHundredWithATitleOnly)
{
    editTalk(*doc, 4, [&](TalkRecord& t) { setText(t.title, "   "); }); // talk 5: blanks only
    TalkPicker picker(*doc, {});
    const TalkPickFill fill = picker.fill();
    // Talks 1 to 200 less the blank-titled talk 5 leave 199. Titles above 200 exist in the table,
    // so it is the range and not a missing title that keeps talk 201 out.
    ASSERT_EQ(fill.entries.size(), 199u); // the table holds 256 talks with titles
    // An entry's text is two blanks and the number, not padded to a common width: talk 1 gives
    // three characters and talk 200 gives five.
    EXPECT_EQ(fill.entries.front().text, "  1");
    EXPECT_EQ(fill.entries.back().text, "  200");
    EXPECT_FALSE(lists(fill, 5));
    EXPECT_FALSE(lists(fill, 201));
}

// Week index C - 1 is the current week; the filters look from the current week back W weeks
// (6 months = 26) and forward up to 52 weeks after the first shown week.
TEST_F(TalkPickerTest, HistoryFiltersHideTalksGivenInTheirWindow)
{
    const int now = C() - 1;
    struct Case
    {
        // Printed with the filter's number when an expectation fails, since the loops alone would
        // not tell which week was meant.
        const char* what;
        int weekIndex;
        // Entry 0 is in none of the lists because it hides nothing. The windows grow with the
        // entry: a talk hidden by entry 3 is hidden by 4 to 7 as well.
        std::vector<int> hiddenBy; // history filter entries
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"this week",               now,        {1, 2, 3, 4, 5, 6, 7}},
        {"planned 52 after F",      F() + 52,   {1, 2, 3, 4, 5, 6, 7}},
        {"planned 53 after F",      F() + 53,   {}},
        {"last week",               now - 1,    {2, 3, 4, 5, 6, 7}},
        {"three weeks ago",         now - 3,    {2, 3, 4, 5, 6, 7}},
        {"26 weeks ago",            now - 26,   {2, 3, 4, 5, 6, 7}},
        {"27 weeks ago",            now - 27,   {3, 4, 5, 6, 7}},
        {"52 weeks ago",            now - 52,   {3, 4, 5, 6, 7}},
        {"53 weeks ago",            now - 53,   {4, 5, 6, 7}},
        {"104 weeks ago",           now - 104,  {5, 6, 7}},
        {"105 weeks ago",           now - 105,  {6, 7}},
        {"208 weeks ago",           now - 208,  {7}},
        {"209 weeks ago",           now - 209,  {}},
    };
    // clang-format on
    for (std::size_t i = 0; i < cases.size(); ++i)
        setTalk(cases[i].weekIndex, static_cast<int>(i) + 10);
    TalkPicker picker(*doc, {});
    // One picker runs through all the entries, so each fill has to follow the filter set just
    // before it.
    for (int entry = 0; entry < TalkPicker::kHistoryFilters; ++entry) {
        picker.setHistoryFilter(entry);
        const TalkPickFill fill = picker.fill();
        // Case i was planned as talk i + 10: "this week" is talk 10 and "209 weeks ago" is talk
        // 22. With a talk of its own for each case, no second date can hide it.
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const auto& hidden = cases[i].hiddenBy;
            const bool expectHidden = std::find(hidden.begin(), hidden.end(), entry) != hidden.end();
            // Both directions are checked. A window one week too wide hides a talk that should
            // show, and one week too narrow shows a talk that should be hidden.
            EXPECT_EQ(lists(fill, static_cast<int>(i) + 10), !expectHidden)
                << cases[i].what << ", filter " << entry;
        }
    }
}

TEST_F(TalkPickerTest, HistoryChoicesAreTheEightFilters)
{
    const auto choices = TalkPicker::historyChoices();
    ASSERT_EQ(choices.size(), 8u);
    EXPECT_EQ(choices[0], "Tout Diskou");
    // The texts are single-byte, with E8 for the accented letter. The character after the escape
    // must not be a hex digit, or it would be read as part of it; l and n are not.
    EXPECT_EQ(choices[1], "Pa Sou Pwogram Akty\xE8l");
    EXPECT_EQ(choices[7], "Pa nan D\xE8nye 4 An");
}

// On the program: planned from 26 weeks before the first shown week to 78 weeks after it.
TEST_F(TalkPickerTest, WantedOnlyListsWantedTalksNotOnTheProgram)
{
    // The four weeks lie on both sides of the two bounds: F() - 26 and F() + 78 still count as on
    // the program, F() - 27 and F() + 79 do not.
    setTalk(F() - 26, 3);
    setTalk(F() - 27, 4);
    setTalk(F() + 78, 5);
    setTalk(F() + 79, 6);
    TalkPicker picker(*doc, wanted({3, 4, 5, 6, 7, 201}));
    EXPECT_TRUE(picker.wantedOnly());
    // Talks 3 and 5 drop out as planned and 201 as above the range. Talk 7 was never planned, so
    // it stays beside 4 and 6.
    EXPECT_EQ(listed(picker.fill()), (std::vector<int>{4, 6, 7}));
    picker.toggleWantedOnly();
    EXPECT_EQ(picker.fill().entries.size(), 200u);
}

TEST_F(TalkPickerTest, WantedOnlyClearsItselfWhenEveryWantedTalkIsPlanned)
{
    setTalk(C() - 1, 3);
    setTalk(C() + 10, 4);
    for (bool hidden : {false, true}) {
        TalkPickRequest r = wanted({3, 4, 230}); // 230: above 200, never counts
        // The fallback to the full list must not depend on whether the box is shown. With the box
        // hidden, the user would have no way to leave an empty list.
        r.hideWantedBox = hidden;
        TalkPicker picker(*doc, r);
        EXPECT_FALSE(picker.wantedOnly()) << "hidden " << hidden;
        EXPECT_EQ(picker.fill().entries.size(), 200u);
    }
}

TEST_F(TalkPickerTest, SpeakerCongregationAndCategoryFilters)
{
    const int jakmel = addCong("Jakmel");
    const int okap = addCong("Okap");
    const int paul = addBrother("Paul", jakmel, {2, 8, 201});
    addBrother("Rene", jakmel, {9});
    addBrother("Kanpe", jakmel, {11}, kInactive); // suspended: his talks do not count
    addBrother("Eli", okap, {12});
    // Category filter: topic at table position 0 carried by talks 8 and 12 only.
    const int topicId = doc->topics()[0].id;
    std::vector<TalkRecord> talks = doc->talks();
    // Topics the talks already carry are cleared first, so that nothing but the two assignments
    // below can match the filter.
    for (TalkRecord& t : talks)
        std::fill(std::begin(t.topics), std::end(t.topics), 0);
    // Talk 8 carries the topic in the last of its 26 places and talk 12 behind three empty ones. A
    // search that stopped at the first 0 would miss both.
    talks[7].topics[25] = static_cast<std::uint16_t>(topicId);
    talks[11].topics[3] = static_cast<std::uint16_t>(topicId);
    doc->commitTalks(talks);

    TalkPickRequest bySpeaker;
    bySpeaker.speaker = paul;
    EXPECT_EQ(listed(TalkPicker(*doc, bySpeaker).fill()), (std::vector<int>{2, 8}));
    TalkPickRequest byCong;
    byCong.cong = jakmel;
    TalkPicker congPicker(*doc, byCong);
    // The congregation's list joins the talks of Paul and Rene, without 201 (above the range) and
    // without 11 (its speaker is inactive).
    EXPECT_EQ(listed(congPicker.fill()), (std::vector<int>{2, 8, 9}));
    // Filters narrow each other: {2, 8, 9} from the congregation and {8, 12} from the category
    // leave talk 8.
    congPicker.setCategory(1);
    EXPECT_EQ(listed(congPicker.fill()), (std::vector<int>{8}));
    TalkPicker all(*doc, {});
    all.setCategory(1);
    EXPECT_EQ(listed(all.fill()), (std::vector<int>{8, 12}));
    EXPECT_EQ(all.categoryChoices().front(), "Tout Kategori");
    EXPECT_EQ(all.categoryChoices().size(), doc->topics().size() + 1);
}

TEST_F(TalkPickerTest, SingleModeSelectsTheTalkOrDropsItWhenNotListed)
{
    setTalk(C() - 1, 40); // talk 40 is on this week's program
    TalkPickRequest r;
    r.talk = 40;
    TalkPicker picker(*doc, r);
    TalkPickFill fill = picker.fill();
    ASSERT_EQ(fill.selectedRows.size(), 1u);
    EXPECT_EQ(fill.entries[fill.selectedRows[0]].text, "  40");
    EXPECT_EQ(picker.talk(), 40);
    EXPECT_EQ(picker.chosenTalk(fill, fill.selectedRows[0]), 40);
    EXPECT_EQ(picker.chosenTalk(fill, -1), 0); // OK with nothing selected

    // Entry 1 hides what is on the current program, and so talk 40. The next fill() does more than
    // list: it sets the picker's talk back to 0.
    picker.setHistoryFilter(1);
    fill = picker.fill();
    EXPECT_FALSE(fill.talkFound);
    EXPECT_TRUE(fill.selectedRows.empty());
    EXPECT_EQ(picker.talk(), 0);
    EXPECT_FALSE(picker.historyButton(picker.talk()).visible);

    const ButtonState button = picker.selectRow(fill, 0); // talk 1, never given
    EXPECT_EQ(picker.talk(), 1);
    EXPECT_EQ(button.text, "Montre Istwa - Diskou 1");
    // The button gets its text even for a talk with no history to show; only its visibility
    // differs. Talk 40 keeps a visible button although the filter hides it from the list.
    EXPECT_FALSE(button.visible);
    EXPECT_TRUE(picker.historyButton(40).visible);
}

TEST_F(TalkPickerTest, MultipleModeStoresTheSelectionOfListedTalksOnly)
{
    setTalk(C() - 1, 2); // hidden by "Pa Sou Pwogram Aktyel"
    TalkPickRequest r;
    r.single = false;
    for (int t : {2, 3, 250})
        setTalkBit(r.talkSet, t, true);
    TalkPicker picker(*doc, r);
    picker.setHistoryFilter(1);
    const TalkPickFill fill = picker.fill();
    ASSERT_EQ(fill.selectedRows, (std::vector<int>{1})); // talk 3 (talk 1 is row 0, talk 2 hidden)
    // One flag for each entry of this fill, in the same order. Flags made for another fill would
    // land on other talks.
    std::vector<bool> selected(fill.entries.size(), false);
    selected[0] = true; // talk 1 added, talk 3 cleared
    // Only talks in the fill are rewritten. Talk 1 is set and 3 cleared, while the hidden talk 2
    // and the out-of-range 250 keep their bits.
    picker.storeSelection(fill, selected);
    for (int t = 1; t <= 256; ++t)
        EXPECT_EQ(hasTalkBit(picker.talkSet(), t), t == 1 || t == 2 || t == 250) << t;
}

TEST_F(TalkPickerTest, InformationNamesTheLastSpeakerAndThePriority)
{
    const int jakmel = addCong("Jakmel");
    const int paul = addBrother("Paul", jakmel, {12});
    setIncoming(C() - 5, paul, jakmel, 12);
    setIncoming(C() + 60, paul, jakmel, 12); // past the 52 weeks after F: not the last
    setTalk(C() - 9, 13);                    // given with no speaker
    // Talk 12 is marked high and 14 low. Talk 15 is in neither set, which gives it the middle
    // priority.
    editWishList(*doc, [&](WishRecord& w) { setTalkBit(w.high, 12, true); });
    editWishList(*doc, [&](WishRecord& w) { setTalkBit(w.low, 14, true); });

    TalkPicker picker(*doc, wanted({12, 13, 14, 15}));
    const TalkInfo info = picker.info(12);
    EXPECT_EQ(info.title, doc->TalkText(12, TalkParts::Number));
    // Week records count from 0 and calendar weeks from 1, so the record at C() - 5 is written out
    // as week C() - 4.
    EXPECT_EQ(info.last, "D\xE8nye:  " + weekText(C() - 4, 26));
    EXPECT_EQ(info.byWhom, "Paul Jozef - Jakmel");
    EXPECT_EQ(info.priority, "Gwo Priyorite");
    EXPECT_EQ(picker.info(13).byWhom, "");
    EXPECT_EQ(picker.info(14).priority, "Ba Priyorite");
    EXPECT_EQ(picker.info(15).priority, "Mwayen Priyorite");
    EXPECT_EQ(picker.info(15).last, "");
    EXPECT_EQ(picker.info(0).title, "");

    picker.toggleWantedOnly();
    EXPECT_EQ(picker.info(12).priority, ""); // shown with wanted only
}

} // namespace
