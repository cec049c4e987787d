/*
 * Checks how a requested talk, week and circuit turn into a list of congregations, and how the
 * chosen line leads on to a choice of speaker. The picker counts suitable brothers per
 * congregation, and fill() leaves out those with none. Lines carry the congregation's position in
 * the table and not its id, so the tests convert with congPositionOf before they select one;
 * speakerRequest turns the position back into an id.
 */
#include "rules/CongPicker.h"

#include "support/PickerSupport.h"

namespace {

class CongPickerTest : public PickerFixture
{
};

TEST_F(CongPickerTest, ListsCongregationsWithSpeakersForTheTalk)
{
    const int nord = addCircuit("Nord");
    const int jakmel = addCong("Jakmel", nord);
    const int okap = addCong("Okap");
    const int leogann = addCong("Leyogann", nord);
    const int abel = addBrother("Abel", jakmel, {5});
    addBrother("Boaz", jakmel, {5, 6});
    addBrother("Kanpe", jakmel, {5}, kInactive); // suspended: not counted
    addBrother("Eli", okap, {5});
    addBrother("Lot", leogann, {6}); // no talk 5: Leyogann is left out
    setIncoming(C() - 8, abel, jakmel, 12);
    setIncoming(F() + 26, abel, okap, 5); // past the scan start F + 25

    CongPickRequest r;
    r.talk = 5;
    CongPicker picker(*doc, r);
    EXPECT_EQ(picker.speakerCount(jakmel), 2);
    EXPECT_EQ(picker.speakerCount(leogann), 0);
    std::vector<PickLine> lines = picker.fill();
    ASSERT_EQ(lines.size(), 2u);
    // The last visit is shown whatever its talk: talk 12 appears although talk 5 was asked for.
    // The week index C() - 8 is printed as week C() - 7.
    EXPECT_EQ(lines[0].text, "Jakmel ( 2 ) \tAbel Jozef ( 12 ) \t" + weekText(C() - 7, 10));
    EXPECT_EQ(lines[0].position, congPositionOf(jakmel));
    EXPECT_EQ(lines[1].text, "Okap ( 1 ) \t");

    // Okap has no circuit and drops out, while Leyogann belongs to Nord but still has nobody for
    // talk 5.
    picker.chooseCircuit(1);
    lines = picker.fill();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].position, congPositionOf(jakmel));

    CongPicker anyTalk(*doc, {}); // talk 0: every brother with a prepared talk
    // Without a talk, Lot counts too and brings Leyogann in as the third line; suspended Kanpe
    // still doesn't count.
    EXPECT_EQ(anyTalk.fill().size(), 3u);
    EXPECT_EQ(anyTalk.speakerCount(jakmel), 2);
}

TEST_F(CongPickerTest, SpeakerButtonOpensThePickerInsideTheCongregation)
{
    const int jakmel = addCong("Jakmel");
    const int abel = addBrother("Abel", jakmel, {5});
    const int week = C() + 2;
    CongPickRequest r;
    r.talk = 5;
    r.week = week;
    CongPicker picker(*doc, r);
    const int position = congPositionOf(jakmel);

    const ButtonState button = picker.speakerButton(position);
    EXPECT_EQ(button.text, "Chwazi yon Orat\xE8 ki Soti nan Jakmel");
    EXPECT_TRUE(button.visible);
    // Position -1 means no selected line: the button is hidden and OK acts as Cancel.
    EXPECT_FALSE(picker.speakerButton(-1).visible);
    EXPECT_EQ(picker.ok(-1).action, PickOk::Action::Cancel);
    EXPECT_EQ(picker.ok(position).position, position);

    const SpeakerPickRequest s = picker.speakerRequest(position);
    EXPECT_EQ(s.title, weekText(week + 1, 2) + " - Diskou 5");
    EXPECT_EQ(s.fixedCong, jakmel);
    EXPECT_EQ(s.talk, 5);
    EXPECT_EQ(s.week, week);
    storePickedSpeaker(*doc, week, abel);
    EXPECT_EQ(doc->WeekRecord(week).incoming, abel);
}

} // namespace
