/*
 * Checks the editing of past weeks: which weeks the list offers, what an edit does to a week, and
 * what the controls then read. The editor works on copies, so an edit shows in e.week() while the
 * document keeps its record; changedWeeks() hands over the copies that differ, and commitWeeks()
 * puts them in the document and in history.dat. The tests therefore look at both sides, copy and
 * stored record. The last test takes another path, where a speaker's talks go straight to the
 * speaker file.
 */
#include "rules/HistoryEditRules.h"

#include "support/DocEdits.h"
#include "support/PageSupport.h"

#include "store/RecordBytes.h"
#include "store/StringIds.h"
#include "store/StringTable.h"
#include "store/TextField.h"

#include <cstring>

using namespace week_flags;

namespace {

// Plants weeks in the document and reads them back beside the editor's copies. The list helpers
// return all six places with the zeros of the empty ones, so a comparison also catches an entry in
// the wrong place.
class HistoryEdit : public PageFixture
{
  protected:
    // The first five ids belong to the fixture's brothers, so 6 fills the sixth outgoing place and
    // kLater + 1, which is 7, serves as the seventh speaker.
    static constexpr int kLater = 6; // brothers added after the fixture's five
    void SetUp() override
    {
        setLocalCongregation(kLocal);
        PageFixture::SetUp();
    }
    // The shown week of the editor as the document holds it.
    const HistoryRecord& stored(const HistoryEditor& e) { return doc->weeks().WeekRecord(e.weekIndex()); }
    // Changes the record in the document past the editor. It reads the whole record first, so
    // fields that the change does not touch keep their values. Call it before the first edit of
    // the week: the tests expect an edit to start from what is stored here.
    void storeShown(const HistoryEditor& e, const std::function<void(HistoryRecord&)>& change)
    {
        HistoryRecord r = stored(e);
        change(r);
        doc->StoreWeek(e.weekIndex(), r);
    }
    std::vector<int> speakers(const HistoryRecord& r)
    {
        return {std::begin(r.outSpeaker), std::end(r.outSpeaker)};
    }
    std::vector<int> talks(const HistoryRecord& r) { return {std::begin(r.outTalk), std::end(r.outTalk)}; }
    std::vector<int> congs(const HistoryRecord& r) { return {std::begin(r.outCong), std::end(r.outCong)}; }
};

// A week's index is its number less one, and entry k of the list is index firstWeekIndex + k. With
// a history base of 100 and current week 150, the selected entry is 48: index 148, week number
// 149.
TEST_F(HistoryEdit, WeekListEndsThirtyOneWeeksAfterTheWeekBeforeTheCurrentOne)
{
    const HistoryWeekList list = historyWeekList(*doc);
    EXPECT_EQ(list.firstWeekIndex, doc->historyBase());
    EXPECT_EQ(list.firstWeekIndex + list.selected + 1, doc->currentWeek() - 1); // its week number
    EXPECT_EQ(list.count, list.selected + 1 + kHistoryWeeksAfterSelected);
    EXPECT_LE(list.count, kHistoryWeekEntries);

    const std::vector<std::string> texts = historyWeekTexts(*doc, list);
    ASSERT_EQ(static_cast<int>(texts.size()), list.count);
    EXPECT_EQ(texts[list.selected], doc->calendar().FormatWeek(doc->currentWeek() - 1, kWithYear, 0));

    HistoryEditor e(*doc);
    EXPECT_EQ(e.entry(), list.selected);
    EXPECT_EQ(e.weekIndex(), doc->currentWeek() - 2);
}

// "Anvan" and "Apre" stop at the ends; a week left and shown again keeps its edits, and nothing
// reaches the document before the changed weeks are committed.
TEST_F(HistoryEdit, SteppingStopsAtTheEndsAndKeepsTheCopies)
{
    HistoryEditor e(*doc);
    const int last = e.list().count - 1;
    ASSERT_TRUE(e.showEntry(last));
    EXPECT_FALSE(e.step(+1));
    EXPECT_EQ(e.entry(), last);
    EXPECT_FALSE(e.showEntry(last + 1));
    ASSERT_TRUE(e.showEntry(0));
    EXPECT_FALSE(e.step(-1));
    EXPECT_EQ(e.entry(), 0);

    // Entry 0 gets a chairman and entry 1 a talk. Stepping back to entry 0 must bring up the
    // edited copy and not the document's record, which still has chairman 0.
    e.setChairman(kJoseph);
    const int edited = e.weekIndex();
    EXPECT_TRUE(e.step(+1));
    e.setTalk(12);
    EXPECT_TRUE(e.step(-1));
    EXPECT_EQ(e.week().chairman, kJoseph);
    EXPECT_EQ(doc->weeks().WeekRecord(edited).chairman, 0);

    e.step(+2); // shown but left unchanged: not committed
    const auto changed = e.changedWeeks();
    ASSERT_EQ(changed.size(), 2u);
    EXPECT_EQ(changed[0].first, edited);
    EXPECT_EQ(changed[1].first, edited + 1);
    EXPECT_EQ(changed[1].second.talk, 12);

    ASSERT_TRUE(doc->commitWeeks(changed));
    EXPECT_EQ(doc->weeks().WeekRecord(edited).chairman, kJoseph);
    EXPECT_NE(doc->weeks().WeekRecord(edited).flags & kInUse, 0);
    // Two records make up the whole file: the week that was shown but not edited adds nothing to
    // it.
    EXPECT_EQ(files.get("history.dat").size(), 2 * sizeof(HistoryRecord));
}

TEST_F(HistoryEdit, AFailedHistoryWriteLeavesTheWeeksAsTheyWere)
{
    HistoryEditor e(*doc);
    e.setChairman(kJoseph);
    // Both the failure and the answer to its message are set up first, because commitWeeks() meets
    // them during the call.
    files.failWritesTo("history.dat");
    prompt.expect(str::kWriteFailed, Prompt::AnswerOk);
    EXPECT_FALSE(doc->commitWeeks(e.changedWeeks()));
    doc->discardWeeks(); // as the editor's OK does after a failure
    EXPECT_EQ(stored(e).chairman, 0);
    EXPECT_FALSE(e.changedWeeks().empty()) << "the editor keeps its edits for another try";
}

// The six outgoing places: one line per used place, in place order, whatever gaps the week has.
TEST_F(HistoryEdit, OutgoingPlaces)
{
    struct Case
    {
        const char* name;
        std::vector<int> before; // speakers of the six places as stored
        int line;                // the selected line
        std::function<void(HistoryEditor&)> edit;
        std::vector<int> after;
        std::vector<int> talksAfter; // with talk 10 + k stored in place k of every speaker
        int lineAfter;
    };
    const std::vector<Case> cases{
        {"add into the first empty place",
         {kCharles, 0, kEtienne},
         1,
         [](HistoryEditor& e) { EXPECT_EQ(e.addOutgoing(kJoseph), OutgoingAdd::Added); },
         {kCharles, kJoseph, kEtienne, 0, 0, 0},
         {10, 0, 12, 0, 0, 0},
         1},
        {"a seventh speaker is refused",
         {1, 2, 3, 4, 5, kLater},
         2,
         [](HistoryEditor& e) { EXPECT_EQ(e.addOutgoing(kLater + 1), OutgoingAdd::Full); },
         {1, 2, 3, 4, 5, kLater},
         {10, 11, 12, 13, 14, 15},
         2},
        {"adding one already listed changes nothing",
         {kCharles, kEtienne},
         0,
         [](HistoryEditor& e) { EXPECT_EQ(e.addOutgoing(kEtienne), OutgoingAdd::AlreadyListed); },
         {kCharles, kEtienne, 0, 0, 0, 0},
         {10, 11, 0, 0, 0, 0},
         0},
        {"replacing with himself keeps his talk and destination",
         {kCharles, kEtienne},
         1,
         [](HistoryEditor& e) { EXPECT_FALSE(e.replaceOutgoing(kEtienne)); },
         {kCharles, kEtienne, 0, 0, 0, 0},
         {10, 11, 0, 0, 0, 0},
         1},
        {"replacing with another clears the place's talk",
         {0, kCharles, 0, kEtienne},
         1,
         [](HistoryEditor& e) { EXPECT_TRUE(e.replaceOutgoing(kNoel)); },
         {0, kCharles, 0, kNoel, 0, 0},
         {0, 11, 0, 0, 0, 0},
         1},
        {"replacing with one of another place is refused",
         {kCharles, kEtienne},
         0,
         [](HistoryEditor& e) { EXPECT_FALSE(e.replaceOutgoing(kEtienne)); },
         {kCharles, kEtienne, 0, 0, 0, 0},
         {10, 11, 0, 0, 0, 0},
         0},
        {"removing moves the later places up",
         {1, 2, 3, 4, 5, kLater},
         1,
         [](HistoryEditor& e) { e.removeOutgoing(); },
         {1, 3, 4, 5, kLater, 0},
         {10, 12, 13, 14, 15, 0},
         1},
        {"removing the last line selects the one before",
         {kCharles, 0, kEtienne},
         1,
         [](HistoryEditor& e) { e.removeOutgoing(); },
         {kCharles, 0, 0, 0, 0, 0},
         {10, 0, 0, 0, 0, 0},
         0},
        {"the talk goes to the selected line's place",
         {0, 0, kCharles, kEtienne},
         1,
         [](HistoryEditor& e) { e.setOutgoingTalk(40); },
         {0, 0, kCharles, kEtienne, 0, 0},
         {0, 0, 12, 40, 0, 0},
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryEditor e(*doc);
        storeShown(e, [&](HistoryRecord& r) {
            for (int k = 0; k < kOutgoingSlots; ++k) {
                const int speaker = k < static_cast<int>(c.before.size()) ? c.before[k] : 0;
                r.outSpeaker[k] = static_cast<std::uint16_t>(speaker);
                // The talk number tells the place it was planted in, so talk 12 found in place 1
                // afterwards shows a move up by one.
                r.outTalk[k] = static_cast<std::uint16_t>(speaker ? 10 + k : 0);
                r.outCong[k] = static_cast<std::uint16_t>(speaker ? kOkap : 0);
            }
        });
        const HistoryRecord before = stored(e);
        e.selectLine(c.line);
        c.edit(e);
        EXPECT_EQ(speakers(e.week()), c.after);
        EXPECT_EQ(talks(e.week()), c.talksAfter);
        for (int k = 0; k < kOutgoingSlots; ++k)
            EXPECT_EQ(e.week().outCong[k], c.talksAfter[k] ? kOkap : 0) << "place " << k;
        EXPECT_EQ(e.line(), c.lineAfter);
        EXPECT_EQ(std::memcmp(&stored(e), &before, sizeof before), 0); // the document waits for OK
        // The expected result decides whether the week counts as changed: an edit that was refused
        // or had no effect must leave nothing to commit. Destinations need no comparison of their
        // own, as the loop above ties them to the talks.
        const bool unchanged = c.after == speakers(before) && c.talksAfter == talks(before);
        EXPECT_EQ(e.changedWeeks().empty(), unchanged);
    }
}

// The week number stays, and so do the bits of the week's special event; a week without an event
// is no longer in use once the cleared copy is committed.
TEST_F(HistoryEdit, ClearingAWeek)
{
    for (const std::uint16_t event : {std::uint16_t(0), std::uint16_t(kAssembly | kKeepChairman)}) {
        SCOPED_TRACE(event);
        HistoryEditor e(*doc);
        storeShown(e, [&](HistoryRecord& r) {
            r.incoming = kCharles, r.talk = 12, r.cong = kJakmel, r.chairman = kJoseph, r.reader = kLouis;
            r.host = 30001, r.requested = r.confirmed = 7, r.outSpeaker[2] = kNoel, r.flags |= event;
        });
        EXPECT_TRUE(e.clearable());
        e.clearWeek();
        EXPECT_FALSE(e.clearable());
        // The comparison is byte by byte, so a field left over would show. With event 0 the
        // expected flags are 0, which leaves no room for kInUse in the editor's copy either.
        HistoryRecord expected = zeroRecord<HistoryRecord>();
        expected.week = static_cast<std::uint16_t>(e.weekIndex() + 1);
        expected.flags = event;
        EXPECT_EQ(std::memcmp(&e.week(), &expected, sizeof expected), 0);
        ASSERT_TRUE(doc->commitWeeks(e.changedWeeks()));
        EXPECT_EQ((stored(e).flags & kInUse) != 0, event != 0);
    }
}

TEST_F(HistoryEdit, ControlTexts)
{
    const std::string speaker = LoadString(str::kSpeaker), talk = LoadString(str::kTalk);
    const std::string chairman = LoadString(str::kDutyBase + duty::kChairman);
    const std::string cong = LoadString(str::kCongregation);
    HistoryEditor e(*doc);
    HistoryEditTexts t = historyEditTexts(*doc, e);
    // FormatWeek takes a week number, hence the + 1. The accented letters are single bytes in hex
    // escapes; such an escape runs on over further hex digits, so it ends here only because t is
    // none.
    EXPECT_EQ(t.caption,
              "P\xF2toprens Sant - " + doc->calendar().FormatWeek(e.weekIndex() + 1, kWithYear, 0));
    EXPECT_EQ(t.visiting, speaker);
    EXPECT_EQ(t.talk, talk);
    EXPECT_EQ(t.chairman, chairman);
    EXPECT_FALSE(t.reader.visible);
    EXPECT_FALSE(t.host.visible);
    EXPECT_FALSE(t.clear);
    EXPECT_TRUE(t.outgoing.empty());
    EXPECT_FALSE(t.placeControls);
    EXPECT_FALSE(t.spin);

    editOptions(*doc, [](GeneralSettings& o) { o.readers = o.hospitality = 1; });
    e.setVisiting(kCharles, kJakmel);
    e.setTalk(12);
    e.setReader(kLouis);
    e.setHost(30001); // no such volunteer
    e.addOutgoing(kJoseph);
    t = historyEditTexts(*doc, e);
    EXPECT_EQ(t.visiting, speaker + " - Dieunel Charles");
    EXPECT_EQ(t.talk, doc->TalkText(12, TalkParts::Number));
    EXPECT_EQ(t.reader, (Shown{true, LoadString(str::kDutyBase + duty::kReader) + " - Frantz Louis"}));
    EXPECT_EQ(t.host, (Shown{true, LoadString(str::kHospitality)}));
    EXPECT_TRUE(t.clear);
    EXPECT_EQ(t.outgoing, std::vector<std::string>{"Wilner Joseph"});
    EXPECT_TRUE(t.placeControls);
    EXPECT_FALSE(t.spin);
    EXPECT_EQ(t.outgoingTalk, talk);
    EXPECT_EQ(t.destination, cong);

    // Adding selects the new line, so the talk and the destination that follow go to Etienne and
    // not to Joseph.
    e.addOutgoing(kEtienne);
    e.setOutgoingTalk(40);
    e.setDestination(kJakmel);
    t = historyEditTexts(*doc, e);
    EXPECT_EQ(t.line, 1);
    EXPECT_TRUE(t.spin);
    EXPECT_EQ(t.outgoingTalk, doc->TalkText(40, TalkParts::Number | TalkParts::TalkWord));
    EXPECT_EQ(t.destination, cong + " - Jakm\xE8l");
}

// His talk set as the talk list left it goes back through the brother update, with his contact
// data; an unchanged set writes nothing.
TEST_F(HistoryEdit, TheSpeakersTalksAreWrittenBack)
{
    BrotherRecord joseph;
    ASSERT_TRUE(doc->ReadBrother(*doc->FindBrother(kJoseph), joseph));
    BrotherRecord edited = joseph;
    // The edited copy differs in two fields that must not reach the file, the cleared ext and the
    // surname. As the talks are the same, the call reports success and the file keeps its bytes.
    edited.ext = 0;
    setText(edited.surname, "Changed");
    const std::string before = files.get("speaker.dat");
    EXPECT_TRUE(writeBackSpeakerTalks(*doc, edited));
    EXPECT_EQ(files.get("speaker.dat"), before);

    // Gives him contact data first, so that the write-back has something to lose: edited.ext is
    // still 0, and storing that copy as it is would cut the link.
    ASSERT_TRUE(doc->UpdateBrother(kJoseph, joseph, extRecord(kJoseph, "555-0101")));
    setTalkBit(edited.talks, 50, true);
    EXPECT_TRUE(writeBackSpeakerTalks(*doc, edited));
    EXPECT_TRUE(doc->HasTalk(*doc->FindBrother(kJoseph), 50));
    BrotherRecord after;
    ASSERT_TRUE(doc->ReadBrother(*doc->FindBrother(kJoseph), after));
    EXPECT_EQ(getText(after.surname), "Joseph"); // only the talks came from the list's copy
    BrotherExtRecord ext;
    ASSERT_TRUE(doc->ReadExt(after.ext, kJoseph, ext));
    const BrotherExtRecord contact = extRecord(kJoseph, "555-0101");
    EXPECT_EQ(std::memcmp(&ext, &contact, sizeof ext), 0);

    edited.id = kMissing;
    EXPECT_FALSE(writeBackSpeakerTalks(*doc, edited));
}

} // namespace
