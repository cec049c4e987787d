/*
 * Checks the picker that offers brothers as speakers: who is listed under the circuit,
 * congregation and talk filters, what a line shows, and what choosing one leads to. The request
 * carries the week, the talk, a fixed congregation and a preselected brother; fill() turns it into
 * lines. The methods ok(), buttons() and chooseTalkRequest() take a brother's position in the
 * table, not his id or row, with -1 for no brother. Weeks in requests are indexes, while
 * AddUnavailable and weekText take week numbers, hence the + 1 at those calls.
 */
#include "rules/SpeakerPicker.h"

#include "rules/TalkPicker.h"
#include "store/StringIds.h"
#include "support/DocEdits.h"
#include "support/PickerSupport.h"

namespace {

class SpeakerPickerTest : public PickerFixture
{
  protected:
    // Cuts at the first tab, so marks in the name column, such as the star, stay in the result. A
    // line without a tab is taken whole, because find then gives npos.
    static std::vector<std::string> names(const SpeakerPickFill& fill)
    {
        std::vector<std::string> out;
        for (const PickLine& l : fill.lines)
            out.push_back(l.text.substr(0, l.text.find('\t')));
        return out;
    }
    using Names = std::vector<std::string>;
};

// Entry 0 of the congregation list is a heading that also means no congregation filter. Nord
// therefore has 6 entries for its 5 congregations, and entry 1 is the first of them.
TEST_F(SpeakerPickerTest, CircuitEntryCountsItsCongregationsAndFiltersByThem)
{
    const int nord = addCircuit("Nord");
    const int sud = addCircuit("Sud");
    const int congs[5] = {addCong("A Nord 1", nord), addCong("B Nord 2", nord), addCong("C Nord 3", nord),
                          addCong("D Nord 4", nord), addCong("E Nord 5", nord)};
    const int kay = addCong("Kay", sud);
    addBrother("Abel", congs[0], {1});
    addBrother("Boaz", congs[1], {1});
    addBrother("Kaleb", kay, {1});

    SpeakerPicker picker(*doc, {});
    EXPECT_EQ(picker.congregations().front().text, "Tout Kongregasyons");
    EXPECT_EQ(names(picker.fill()), (Names{"Abel Jozef", "Boaz Jozef", "Kaleb Jozef"}));

    picker.chooseCircuit(1); // "Nord": the circuits sort by name
    ASSERT_EQ(picker.circuits()[1].text, "Nord");
    ASSERT_EQ(picker.congregations().size(), 6u);
    EXPECT_EQ(picker.congregations()[0].text, "5 Kongregasyon nan Sikonskripsyon Nord");
    EXPECT_EQ(names(picker.fill()), (Names{"Abel Jozef", "Boaz Jozef"}));
    picker.chooseCong(1); // the circuit's first congregation
    EXPECT_EQ(names(picker.fill()), (Names{"Abel Jozef"}));
    picker.chooseCircuit(2);
    // Changing the circuit must drop the earlier choice of entry 1. Sud has a single congregation,
    // so the names alone would look the same with entry 0 or 1.
    EXPECT_EQ(picker.congEntry(), 0);
    EXPECT_EQ(names(picker.fill()), (Names{"Kaleb Jozef"}));
}

// Abel and Lot remain: Kanpe is inactive, Sanzan has congregation 0, Pedi points to a missing one,
// and Vid's empty talk set fails even when any talk will do. Asking for talk 5 also drops Lot, who
// has only 6.
TEST_F(SpeakerPickerTest, LeavesOutSuspendedBrothersAndThoseWithoutACongregation)
{
    const int jakmel = addCong("Jakmel");
    addBrother("Abel", jakmel, {5});
    addBrother("Kanpe", jakmel, {5}, kInactive);
    addBrother("Sanzan", 0, {5});
    addBrother("Pedi", 777, {5}); // his congregation is not in the table
    addBrother("Lot", jakmel, {6});
    addBrother("Vid", jakmel, {});

    EXPECT_EQ(names(SpeakerPicker(*doc, {}).fill()), (Names{"Abel Jozef", "Lot Jozef"})); // any talk at all
    SpeakerPickRequest r;
    r.talk = 5;
    EXPECT_EQ(names(SpeakerPicker(*doc, r).fill()), (Names{"Abel Jozef"}));
    r.fixedCong = jakmel;
    SpeakerPicker fixed(*doc, r);
    EXPECT_FALSE(fixed.showsFilterBoxes());
    EXPECT_EQ(names(fixed.fill()), (Names{"Abel Jozef"}));
}

// The visit planted at index C() - 10 is shown as week C() - 9, with its talk in brackets. The
// later visit is ignored although it is newer, because the backward scan begins before it.
TEST_F(SpeakerPickerTest, LinesShowMarksCongregationAndLastVisit)
{
    const int jakmel = addCong("Jakmel");
    const int abel = addBrother("Abel", jakmel, {5, 12}, 1); // ministerial servant
    const int boaz = addBrother("Boaz", jakmel, {5}, 2);     // elder
    const int week = C() + 3;
    doc->AddUnavailable(boaz, week + 1);
    setIncoming(C() - 10, abel, jakmel, 12);
    setIncoming(F() + 21, abel, jakmel, 5); // past the scan start F + 20

    SpeakerPickRequest r;
    r.week = week;
    const SpeakerPickFill fill = SpeakerPicker(*doc, r).fill();
    ASSERT_EQ(fill.lines.size(), 2u);
    EXPECT_EQ(fill.lines[0].text, "Abel Jozef ( MS ) \tJakmel\t" + weekText(C() - 9, 10) + " ( 12 ) ");
    // An elder gets no suffix after his name. The star comes from the absence, and the last column
    // stays empty because he has no visit.
    EXPECT_EQ(fill.lines[1].text, "* Boaz Jozef\tJakmel\t");
    EXPECT_EQ(fill.lines[1].position, positionOf(boaz));
    EXPECT_EQ(fill.selectedRow, -1);
}

// With talk 5 the lines are Abel and Boaz, so Boaz is row 1. Lot is filtered out and the selection
// falls back to row 0, whereas no preselection at all gives -1.
TEST_F(SpeakerPickerTest, PreselectedSpeakerIsSelectedOrTheFirstLine)
{
    const int jakmel = addCong("Jakmel");
    addBrother("Abel", jakmel, {5});
    const int boaz = addBrother("Boaz", jakmel, {5});
    const int lot = addBrother("Lot", jakmel, {6});
    SpeakerPickRequest r;
    r.talk = 5;
    r.preselect = boaz;
    EXPECT_EQ(SpeakerPicker(*doc, r).fill().selectedRow, 1);
    r.preselect = lot; // cannot give talk 5
    EXPECT_EQ(SpeakerPicker(*doc, r).fill().selectedRow, 0);
    r.preselect = 0;
    EXPECT_EQ(SpeakerPicker(*doc, r).fill().selectedRow, -1);
}

TEST_F(SpeakerPickerTest, OkRefusesABrotherNotAvailableThatWeek)
{
    const int jakmel = addCong("Jakmel");
    const int abel = addBrother("Abel", jakmel, {5});
    const int boaz = addBrother("Boaz", jakmel, {5});
    const int week = C() + 3;
    doc->AddUnavailable(boaz, week + 1);
    // Week number week + 2 is index week + 1, so this absence must not stop him in the week asked
    // for.
    doc->AddUnavailable(abel, week + 2); // another week
    SpeakerPickRequest r;
    r.week = week;
    SpeakerPicker picker(*doc, r);

    const PickOk refused = picker.ok(positionOf(boaz));
    EXPECT_EQ(refused.action, PickOk::Action::Refuse);
    EXPECT_EQ(refused.refusalId, str::kNotAvailable);
    EXPECT_EQ(refused.refusal, "Boaz Jozef Pa Disponib - " + weekText(week + 1, 2));
    const PickOk accepted = picker.ok(positionOf(abel));
    EXPECT_EQ(accepted.action, PickOk::Action::Accept);
    EXPECT_EQ(accepted.position, positionOf(abel));
    EXPECT_EQ(picker.ok(-1).action, PickOk::Action::Cancel);
}

// Abel has a past visit and no absence, Boaz the reverse, so each of them shows just one of the
// history and availability buttons. The bracketed 3 is the size of Abel's talk set.
TEST_F(SpeakerPickerTest, ButtonsFollowHistoryAvailabilityAndTalkFilter)
{
    const int jakmel = addCong("Jakmel");
    // The leading exclamation marks and outer spaces are dropped before the remark is put between
    // dashes. A lone "!" leaves nothing, and then the dashes are left out too.
    const int abel = addBrother("Abel", jakmel, {5, 6, 7}, 0, "!!  Rele anvan  ");
    const int boaz = addBrother("Boaz", jakmel, {5}, 0, "!");
    const int week = C() + 3;
    doc->AddUnavailable(boaz, week + 1);
    setIncoming(C() - 10, abel, jakmel, 5);
    SpeakerPickRequest r;
    r.week = week;
    SpeakerPicker picker(*doc, r);

    const SpeakerButtons a = picker.buttons(positionOf(abel));
    EXPECT_EQ(a.history.text, "Montre Istwa - Abel Jozef");
    EXPECT_TRUE(a.history.visible);
    EXPECT_FALSE(a.availability.visible);
    EXPECT_TRUE(a.contact);
    EXPECT_EQ(a.chooseTalk.text, "Chwazi yon Diskou   - Abel Jozef ( 3 )");
    EXPECT_TRUE(a.chooseTalk.visible);
    EXPECT_EQ(a.remarks, " - Rele anvan -");

    const SpeakerButtons b = picker.buttons(positionOf(boaz));
    EXPECT_FALSE(b.history.visible);
    EXPECT_EQ(b.availability.text, "Montre Disponibilite - Boaz Jozef");
    EXPECT_TRUE(b.availability.visible);
    EXPECT_EQ(b.remarks, "");

    const SpeakerButtons reset = picker.buttons(-1);
    EXPECT_FALSE(reset.history.visible || reset.availability.visible || reset.contact ||
                 reset.chooseTalk.visible);

    // A request that already names a talk leaves nothing to choose, so the button disappears.
    r.talk = 5;
    EXPECT_FALSE(SpeakerPicker(*doc, r).buttons(positionOf(abel)).chooseTalk.visible);
}

// The choice passes between two pickers: chooseTalkRequest() describes the brother and week,
// TalkPicker lists his talks from it, and storePickedTalk() writes the chosen talk into the week
// and marks the week as in use.
TEST_F(SpeakerPickerTest, ChoosingATalkOffersHisTalksAndStoresTheChoice)
{
    const int jakmel = addCong("Jakmel");
    const int abel = addBrother("Abel", jakmel, {5, 7});
    editWishList(*doc, [&](WishRecord& w) { setTalkBit(w.wanted, 7, true); });
    const int week = C() + 3;
    SpeakerPickRequest r;
    r.week = week;
    SpeakerPicker picker(*doc, r);

    const TalkPickRequest t = picker.chooseTalkRequest(positionOf(abel));
    EXPECT_EQ(t.title, weekText(week + 1, 2) + " - Abel Jozef");
    EXPECT_EQ(t.speaker, abel);
    EXPECT_TRUE(t.single);
    EXPECT_TRUE(hasTalkBit(t.talkSet, 7));
    TalkPicker talks(*doc, t);
    const TalkPickFill fill = talks.fill();
    // The test picks entry 1 below, so it stops here unless both of his talks are listed.
    ASSERT_EQ(fill.entries.size(), 2u);

    storePickedTalk(*doc, week, talks.chosenTalk(fill, 1));
    EXPECT_EQ(doc->WeekRecord(week).talk, 7);
    EXPECT_TRUE(doc->WeekRecord(week).flags & week_flags::kInUse);
}

} // namespace
